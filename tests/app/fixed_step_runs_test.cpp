// What a screenshot or video run decides before its window opens: which
// recording plays, for how many frames, or why the run cannot go.
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "app/fixed_step_runs.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The macro is a string literal, joined to the rest at compile time. The string has to outlive the
// test cases, since they hold only the `c_str()` pointers taken from it.
const std::string cameraPath = ZIDEVEV_SOURCE_DIR "/bench/camera_path.txt";

// Runs in a working directory of its own, where "demo.txt" is looked for.
class FixedStepRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the change, because TearDown has to lead back here. TearDown runs before
        // the members are destroyed, so the process has left the directory by the time `dir` goes.
        previousDir = fs::current_path();
        fs::current_path(dir.path());
    }
    void TearDown() override { fs::current_path(previousDir); }

    // Prepares the run for the command line `arguments`; what it printed goes to `printed`.
    FixedStepRun prepare(std::vector<const char*> arguments)
    {
        // The program's name goes first, as in the argv that main gets, so the options start at
        // index 1.
        arguments.insert(arguments.begin(), "zidevev");
        const ParsedCommandLine parsed = parseCommandLine(int(arguments.size()), arguments.data());
        EXPECT_TRUE(parsed.options.has_value()) << parsed.error;
        // Capturing starts after the parsing, so `printed` holds only what preparing the run wrote
        // to stderr. Each call replaces the text of the one before.
        testing::internal::CaptureStderr();
        FixedStepRun run = prepareFixedStepRun(*parsed.options);
        printed = testing::internal::GetCapturedStderr();
        return run;
    }

    TempDir dir;
    std::string printed;

private:
    fs::path previousDir;
};

TEST_F(FixedStepRunTest, AVideoPlaysTheWholeRecordingUnlessFramesIsShorter)
{
    // Without --fps a video steps at 60 frames a second: 2 s x 60 = 120 frames, or 2 s x 30 = 60
    // with --fps 30. --frames can only shorten that: 30 stays 30, while 500 is cut to 120.
    struct Case {
        std::vector<const char*> arguments;
        int frames;
    };
    // The camera path is 2 s long.
    const Case cases[] = {
        {{"--video", "v.mp4", "--demo", cameraPath.c_str()}, 120},
        {{"--video", "v.mp4", "--demo", cameraPath.c_str(), "--fps", "30"}, 60},
        {{"--video", "v.mp4", "--demo", cameraPath.c_str(), "--frames", "30"}, 30},
        {{"--video", "v.mp4", "--demo", cameraPath.c_str(), "--frames", "500"}, 120},
        // A screenshot takes the frames asked, 60 by default, wherever the recording ends.
        {{"--screenshot", "s.png", "--demo", cameraPath.c_str()}, 60},
        {{"--screenshot", "s.png", "--demo", cameraPath.c_str(), "--frames", "200"}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[c.arguments.size() - 1]);
        const FixedStepRun run = prepare(c.arguments);
        EXPECT_EQ(run.failedStatus, 0) << printed;
        EXPECT_EQ(run.frames, c.frames);
        // Fatal, unlike the checks above, since the next lines go through the pointer.
        ASSERT_NE(run.recording, nullptr);
        EXPECT_TRUE(run.recording->demo().playing());
        EXPECT_FALSE(run.recording->demo().loops());
        // The recording keeps its own 120 frames in each case, even where the run plays 30 or
        // steps at 30 a second.
        EXPECT_EQ(run.recording->demo().frames().size(), 120u);
        EXPECT_EQ(printed, "loading demo...\n");
    }
}

TEST_F(FixedStepRunTest, DemoTxtPlaysInAVideoButNeverInAScreenshotWithoutDemo)
{
    // No demo.txt: the first view, and a video says so.
    FixedStepRun run = prepare({"--video", "v.webm", "--frames", "5"});
    EXPECT_EQ(run.recording, nullptr);
    EXPECT_EQ(run.frames, 5);
    EXPECT_EQ(printed, "No recording in demo.txt: the camera stays in the first view for 5 frames\n");
    run = prepare({"--video", "v.webm"});
    // With neither a recording nor --frames to set the length, a video falls back to 60 frames.
    EXPECT_EQ(run.frames, 60);

    // The last sample is at 0.5 s, and 0.5 x 60 gives 30 frames. The length counts from zero: from
    // the first sample at 0.1 s it would be 0.4 x 60 = 24.
    dir.write("demo.txt", "0.100000 0 0 87\n0.500000 3 0 87\n");
    run = prepare({"--video", "v.webm"});
    ASSERT_NE(run.recording, nullptr);
    EXPECT_EQ(run.frames, 30);
    // demo.txt is still there from the video above, so a null recording and an empty stderr show
    // that a screenshot does not look at it.
    run = prepare({"--screenshot", "s.png"});
    EXPECT_EQ(run.recording, nullptr);
    EXPECT_EQ(run.frames, 60);
    EXPECT_EQ(printed, "");
}

TEST_F(FixedStepRunTest, WhatCannotBeWrittenOrPlayedIsStatusOneAndALine)
{
    // A directory with a file's name serves twice below: as an output that cannot be written and
    // as a recording that cannot be read.
    fs::create_directory("folder.mkv");
    dir.write("empty.txt", "");
    // One line without numbers, and one with a negative first number and three values where the
    // samples above have four.
    dir.write("garbage.txt", "not a sample\n-1 2 3\n");
    struct Case {
        std::vector<const char*> arguments;
        const char* demoTxt; // written as demo.txt first, when given
        std::string lastLine;
    };
    // The case that writes demo.txt comes last, because the file would stay in the directory for
    // any case after it.
    const Case cases[] = {
        {{"--video", "no/such/folder/v.mp4"}, nullptr, "Couldn't save the video to no/such/folder/v.mp4: cannot write there"},
        {{"--video", "folder.mkv"}, nullptr, "Couldn't save the video to folder.mkv: cannot write there"},
        {{"--screenshot", "folder.mkv"}, nullptr, "Couldn't save the picture to folder.mkv: cannot write there"},
        {{"--video", "v.mp4", "--demo", "missing.txt"}, nullptr, "Couldn't read the recording missing.txt"},
        {{"--screenshot", "s.png", "--demo", "missing.txt"}, nullptr, "Couldn't read the recording missing.txt"},
        {{"--video", "v.mp4", "--demo", "folder.mkv"}, nullptr, "Couldn't read the recording folder.mkv"},
        {{"--video", "v.mp4", "--demo", "empty.txt"}, nullptr, "The recording empty.txt holds no usable sample"},
        {{"--video", "v.mp4", "--demo", "garbage.txt"}, nullptr, "The recording garbage.txt holds no usable sample"},
        {{"--video", "v.mp4"}, "", "The recording demo.txt holds no usable sample"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastLine);
        // Null leaves the directory without a demo.txt, while "" makes an empty one, which is a
        // different failure.
        if (c.demoTxt != nullptr)
            dir.write("demo.txt", c.demoTxt);
        const FixedStepRun run = prepare(c.arguments);
        EXPECT_EQ(run.failedStatus, 1);
        // Only the last line is compared, so a loading notice may come before the error.
        const std::vector<std::string> lines = splitLines(printed);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.lastLine);
    }
    // Nothing was made.
    EXPECT_FALSE(fs::exists("v.mp4"));
    // Several cases name a writable output and fail on the recording alone, so a file here would
    // mean that the output was created before the recording was checked.
    EXPECT_FALSE(fs::exists("s.png"));
}

} // namespace
