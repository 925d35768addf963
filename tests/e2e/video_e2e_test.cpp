// The real program writing videos, read back by FFmpeg's own tools: frames
// that are exactly the pictures a screenshot saves, Esc ending a render
// early, a disk that fills up, and command lines that cannot go.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/sanitizer_report.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "support/video_probe.h"

namespace {

namespace fs = std::filesystem;

// A few frames a second, fewer in the checked build: minutes are generous.
constexpr double runSeconds = 240.0;

const std::string cameraPath = ZIDEVEV_SOURCE_DIR "/bench/camera_path.txt";

std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool startsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(Video, EveryFrameOfAnMkvIsTheScreenshotAfterAsManyFramesByteForByte)
{
    TempDir dir;
    ProgramRun video(ZIDEVEV_EXECUTABLE,
                     ProgramRun::Arguments{{"--video", "flight.mkv", "--demo", cameraPath, "--frames", "5"}},
                     dir.path());
    ASSERT_EQ(runToTheEnd(video, runSeconds), 0) << video.standardError();
    ProgramRun screenshot(ZIDEVEV_EXECUTABLE,
                          ProgramRun::Arguments{{"--screenshot", "after5.png", "--demo", cameraPath, "--frames", "5"}},
                          dir.path());
    ASSERT_EQ(runToTheEnd(screenshot, runSeconds), 0) << screenshot.standardError();

    // The recording, the data's place, the first progress line (not on a
    // terminal: a line of its own), and at the end the file and its length.
    const std::vector<std::string> lines = splitLines(video.standardError());
    ASSERT_GE(lines.size(), 4u) << video.standardError();
    EXPECT_EQ(lines[0], "loading demo...");
    EXPECT_TRUE(startsWith(lines[2], "frame 1 of 5, ")) << lines[2];
    EXPECT_EQ(lines.back(), "Saved the video to flight.mkv: 5 frames, 0.08 s");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"after5.png", "flight.mkv"}));

    const VideoFacts facts = probeVideo(dir.file("flight.mkv"));
    EXPECT_EQ(facts.codec, "ffv1");
    EXPECT_EQ(facts.pixelFormat, "bgr0");
    EXPECT_EQ(facts.width, 1280);
    EXPECT_EQ(facts.height, 960);
    EXPECT_EQ(facts.frameRate, "60/1");
    EXPECT_EQ(facts.frames, 5);

    const std::vector<std::vector<unsigned char>> frames = decodeVideoFrames(dir.file("flight.mkv"), 1280, 960);
    ASSERT_EQ(frames.size(), 5u);
    const ScreenImage after5 = loadPicture(dir.file("after5.png"));
    ASSERT_EQ(after5.width, 1280);
    EXPECT_TRUE(frames[4] == after5.rgb) << "the last frame is not the screenshot";
    // The camera flies: no frame repeats the one before.
    for (size_t k = 1; k < frames.size(); ++k)
        EXPECT_TRUE(frames[k] != frames[k - 1]) << "frame " << k + 1 << " repeats frame " << k;
}

TEST(Video, EscEndsTheRenderIntoAShorterValidMp4AndALineSaysSo)
{
    // No demo.txt here: the first view, wireframe, 30 frames a second.
    TempDir dir;
    ProgramRun run(ZIDEVEV_EXECUTABLE,
                   ProgramRun::Arguments{{"--video", "first.mp4", "--frames", "1000", "--wireframe", "--fps", "30"}},
                   dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardError();
    ASSERT_TRUE(run.waitForError("frame 1 of 1000")) << run.standardError();
    // The video library, loaded for the video, brought FFmpeg in.
    const std::vector<std::string> ffmpeg = ffmpegLibrariesAmong(mappedLibraries(run.processId()));
    EXPECT_TRUE(std::any_of(ffmpeg.begin(), ffmpeg.end(),
                            [](const std::string& name) { return name.rfind("libavcodec", 0) == 0; }));
    EXPECT_EQ(quitWithEscape(run), 0) << run.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));

    const std::vector<std::string> lines = splitLines(run.standardError());
    ASSERT_GE(lines.size(), 3u) << run.standardError();
    EXPECT_EQ(lines[0], "No recording in demo.txt: the camera stays in the first view for 1000 frames");
    // "Stopped at frame K of 1000. Saved the video to first.mp4: K frames, ..."
    int stoppedAt = 0;
    int saved = 0;
    ASSERT_EQ(std::sscanf(lines.back().c_str(), "Stopped at frame %d of 1000. Saved the video to first.mp4: %d frame",
                          &stoppedAt, &saved),
              2)
        << lines.back();
    EXPECT_EQ(saved, stoppedAt);
    EXPECT_GE(stoppedAt, 1);
    EXPECT_LT(stoppedAt, 1000);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"first.mp4"});

    // An MP4 that was not finished has no index and cannot be read at all.
    const VideoFacts facts = probeVideo(dir.file("first.mp4"));
    EXPECT_EQ(facts.codec, "h264");
    EXPECT_EQ(facts.pixelFormat, "yuv420p");
    EXPECT_EQ(facts.width, 1280);
    EXPECT_EQ(facts.height, 960);
    EXPECT_EQ(facts.frameRate, "30/1");
    EXPECT_EQ(facts.frames, stoppedAt);

    // Wireframe applies: the scene's edges over the clear colour as the sky
    // shows it (193), which H.264 keeps within a level or two.
    const std::vector<std::vector<unsigned char>> frames = decodeVideoFrames(dir.file("first.mp4"), 1280, 960);
    ASSERT_EQ(frames.size(), size_t(stoppedAt));
    size_t grey = 0;
    for (size_t i = 0; i + 2 < frames.back().size(); i += 3)
        grey += std::abs(frames.back()[i] - 193) <= 3 && std::abs(frames.back()[i + 1] - 193) <= 3 &&
                std::abs(frames.back()[i + 2] - 193) <= 3;
    EXPECT_GT(double(grey) / (1280.0 * 960.0), 0.8);
}

// The program as copied alone into a folder, without the video library
// that stands beside it in the build, or beside a file that is no library:
// that one's line gives the loader's own reason, naming the file.
TEST(Video, AMissingOrBrokenVideoLibraryIsOneLineAndStatusOne)
{
    const struct {
        const char* name;
        const char* library; // the file put in the library's place; null for none
        std::string reason;  // how the line's reason starts...
        std::string ending;  // ...and ends
    } cases[] = {
        {"missing", nullptr, "cannot load the video library: no libzidevev-video.so in ", ""},
        {"broken", "not a library\n", "cannot load the video library: ", "/bin/libzidevev-video.so: file too short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        linkProgramData(dir.path());
        ASSERT_EQ(shell("mkdir " + dir.file("bin") + " && cp " ZIDEVEV_EXECUTABLE " " + dir.file("bin/zidevev")), 0);
        if (c.library != nullptr)
            dir.write("bin/libzidevev-video.so", c.library);
        ProgramRun run(dir.file("bin/zidevev"), ProgramRun::Arguments{{"--video", "flight.mp4", "--frames", "2"}},
                       dir.path());
        EXPECT_EQ(run.waitForExit(runSeconds), 1) << run.standardError();
        EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
        const std::vector<std::string> lines = splitLines(run.standardError());
        ASSERT_FALSE(lines.empty());
        const std::string failed = "Couldn't save the video to flight.mp4: " + c.reason;
        EXPECT_EQ(lines.back().substr(0, failed.size()), failed) << lines.back();
        EXPECT_TRUE(endsWith(lines.back(), c.ending)) << lines.back();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.find("video library") != std::string::npos; }),
                  1);
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"bin", "models", "shaders"})) << "no video left";
    }
}

TEST(Video, ADiskThatFillsUpIsStatusOneAndLeavesTheEarlierVideoAsItWas)
{
    SmallDisk disk(1024);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    const std::string earlier = "an earlier video";
    const std::string video = disk.file("full.mkv");
    std::ofstream(video) << earlier;

    // A lossless frame of 1280 x 960 takes more than a megabyte.
    TempDir dir;
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--video", video, "--frames", "5"}}, dir.path());
    EXPECT_EQ(runToTheEnd(run, runSeconds), 1);
    EXPECT_NE(run.standardOutput().find("Model loaded, entering rendering loop\n"), std::string::npos);
    const std::vector<std::string> lines = splitLines(run.standardError());
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(startsWith(lines.back(), "Couldn't save the video to " + video + ": ")) << lines.back();
    EXPECT_NE(lines.back().find("No space left on device"), std::string::npos) << lines.back();
    EXPECT_EQ(filesIn(disk.path()), std::vector<std::string>{"full.mkv"});
    EXPECT_EQ(readFile(video), earlier);
}

// Each ends the program before it opens a window (it would print "Start
// program" first), with its status and, last, its line.
TEST(Video, ACommandLineThatCannotGoIsALineAndAStatusWithNoWindow)
{
    TempDir dir;
    dir.write("empty.txt", "");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string lastLine;
    };
    const Case cases[] = {
        {{"--video", "flight.avi"},
         2,
         "zidevev: --video needs a file name ending in one of .mp4, .webm, .mkv, .webp, .gif, not \"flight.avi\" "
         "(see zidevev --help)"},
        {{"--fps", "30"}, 2, "zidevev: --fps needs --screenshot or --video (see zidevev --help)"},
        {{"--video", "no/such/folder/v.mp4"}, 1, "Couldn't save the video to no/such/folder/v.mp4: cannot write there"},
        {{"--video", "v.mp4", "--demo", "missing.txt"}, 1, "Couldn't read the recording missing.txt"},
        {{"--video", "v.mp4", "--demo", "empty.txt"}, 1, "The recording empty.txt holds no usable sample"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastLine);
        ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{c.arguments}, dir.path());
        EXPECT_EQ(run.waitForExit(), c.status);
        EXPECT_EQ(run.standardOutput(), "");
        const std::vector<std::string> lines = splitLines(run.standardError());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.lastLine);
    }
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"empty.txt"});
}

} // namespace
