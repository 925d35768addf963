#include <algorithm>
#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

#include "input/demo_frame.h"
#include "support/program_run.h"
#include "support/sanitizer_report.h"
#include "support/temp_dir.h"
#include "window_picture.h"

namespace {

namespace fs = std::filesystem;

// The crates are held still in both runs, so the view alone makes the
// picture: played back on the next start, the flight ends where the
// recording ended.
TEST(DemoEndToEnd, RecordsWithRThenPlaysTheFileBackOnTheNextStart)
{
    TempDir dir;
    linkProgramData(dir.path());
    const std::string demo = dir.file("demo.txt");
    const ProgramRun::Arguments stillCrates{{"--set", "spinSpeed=0", "--log-frames"}};
    ScreenImage recordedEnd;
    {
        ProgramRun run(ZIDEVEV_EXECUTABLE, stillCrates, dir.path());
        ASSERT_TRUE(run.waitForWindow()) << run.standardOutput();
        ASSERT_TRUE(tapKeyUntil(run, "r", "recording...\n")) << run.standardError();
        // Each F12 saves the picture of a frame after every key sent before
        // it. The first lets the recording's first two samples go by, which
        // playback uses for no turn (the first comes round only when the demo
        // wraps, the second is the look's reference).
        ASSERT_TRUE(tapKeyUntil(run, "F12", "Saved the picture to ")) << run.standardError();
        // A tap of W moves the camera for one frame only, so it stays among
        // the crates however slow the frames.
        xdotool("keydown w keyup w mousemove_relative -- 40 0");
        tapKey("F12");
        ASSERT_TRUE(run.waitForFrames());
        ASSERT_NE(run.standardErrorBesideFrames().find("png\nSaved the picture to "), std::string::npos)
            << run.standardError();
        // The flight ends with a dozen frames standing still, so that its
        // end is on the screen for as long when it is played back.
        ASSERT_TRUE(run.waitForFrames(12));
        ASSERT_TRUE(tapKeyUntil(run, "r", "stopped recording\n")) << run.standardError();
        EXPECT_EQ(quitWithEscape(run), 0);
        EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
        EXPECT_NE(run.standardErrorBesideFrames().find("loading demo...\nCouldn't open the demo file to read\n"
                                                      "recording...\nSaved the picture to "),
                  std::string::npos)
            << run.standardError();
        const std::string saved = "Saved the picture to ";
        const std::string error = run.standardError();
        const size_t last = error.rfind(saved) + saved.size();
        recordedEnd = loadPicture(error.substr(last, error.find('\n', last) - last));
        ASSERT_FALSE(recordedEnd.empty()) << error;
    }

    const std::vector<std::string> lines = splitLines(readFile(demo));
    ASSERT_GE(lines.size(), 3u);
    // Each line exactly as a sample writes itself, holding movement keys only.
    const std::vector<int> movementKeys = {87, 65, 83, 68, 32, 341};
    std::vector<DemoFrame> frames;
    for (const std::string& line : lines) {
        const std::optional<DemoFrame> frame = DemoFrame::parse(line);
        ASSERT_TRUE(frame && frame->toString() == line) << line;
        for (int key : frame->keys)
            EXPECT_NE(std::find(movementKeys.begin(), movementKeys.end(), key), movementKeys.end()) << line;
        if (!frames.empty()) {
            EXPECT_GE(frame->time, frames.back().time) << line;
        }
        frames.push_back(*frame);
    }
    const auto holdsW = [](const DemoFrame& frame) {
        return std::find(frame.keys.begin(), frame.keys.end(), 87) != frame.keys.end();
    };
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), holdsW));
    EXPECT_EQ(frames.back().x - frames.front().x, 40.0f);
    EXPECT_FALSE(fs::exists(demo + ".tmp"));

    ProgramRun replay(ZIDEVEV_EXECUTABLE, stillCrates, dir.path());
    ASSERT_TRUE(replay.waitForWindow()) << replay.standardOutput();
    // Played at another frame rate, each sample moves by the time it took
    // when recorded: the camera ends up where it was, within rounding. (The
    // notice that the demo plays covers the bottom of the picture.)
    const ScreenImage recordedAbove = aboveTheNotice(recordedEnd);
    const ScreenImage replayedEnd = waitForPicture(replay, [&](const ScreenImage& image) {
        return image.width == recordedEnd.width &&
               shareOfMatchingCells(aboveTheNotice(image), recordedAbove, 1.0) > 0.99;
    });
    EXPECT_FALSE(replayedEnd.empty()) << "the played-back flight never showed where the recording ended";
    EXPECT_EQ(quitWithEscape(replay), 0);
    EXPECT_TRUE(hasNoSanitizerReport(replay.standardError()));
    EXPECT_NE(replay.standardError().find("loading demo...\n"), std::string::npos);
    EXPECT_EQ(replay.standardError().find("Couldn't open the demo file to read"), std::string::npos);
}

// Four taps sent in one go, so that several may fall between two frames:
// each press acts once, one per frame, so each recording still holds the
// sample of the frame that started it.
TEST(DemoEndToEnd, FourQuickTapsOfRRecordTwiceAndOneQuickTapOfEscQuits)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput();
    ASSERT_TRUE(run.waitForOutput("Model loaded, entering rendering loop\n"));
    xdotool("keydown r keyup r keydown r keyup r keydown r keyup r keydown r keyup r");
    const std::string twoRecordings = "recording...\nstopped recording\nrecording...\nstopped recording\n";
    ASSERT_TRUE(run.waitForError(twoRecordings)) << run.standardError();
    EXPECT_EQ(quitWithEscape(run), 0);
    EXPECT_EQ(run.standardError(), "loading demo...\nCouldn't open the demo file to read\n" + twoRecordings);
    EXPECT_EQ(splitLines(readFile(dir.file("demo.txt"))).size(), 1u);
}

// How a person ends the program.
enum class Ending { Escape, Terminate, CloseWindow };

void end(ProgramRun& run, Ending ending)
{
    switch (ending) {
    case Ending::Escape:
        tapKey("Escape");
        break;
    case Ending::Terminate:
        run.sendSignal(SIGTERM);
        break;
    case Ending::CloseWindow:
        closeWindow(run.windowId);
        break;
    }
}

// Every line of a demo file, each a sample as the program writes one.
std::vector<DemoFrame> samplesIn(const std::string& demo)
{
    std::vector<DemoFrame> frames;
    for (const std::string& line : splitLines(readFile(demo))) {
        const std::optional<DemoFrame> frame = DemoFrame::parse(line);
        EXPECT_TRUE(frame && frame->toString() == line) << line;
        if (frame)
            frames.push_back(*frame);
    }
    return frames;
}

// Records a flight, W held and the mouse moved 40 units to the right, and
// ends the program while it records: the recording is saved to `demo` as R
// saves it, with the same lines, and the program ends as Esc ends it.
void recordThenEnd(ProgramRun& run, Ending ending, const std::string& demo)
{
    ASSERT_TRUE(tapKeyUntil(run, "r", "recording...\n")) << run.standardError();
    xdotool("keydown w mousemove_relative -- 40 0");
    ASSERT_TRUE(run.waitForFrames(3));
    xdotool("keyup w");
    end(run, ending);
    EXPECT_EQ(run.waitForExit(), 0) << run.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
    EXPECT_NE(run.standardErrorBesideFrames().find("recording...\nstopped recording\n"), std::string::npos)
        << run.standardError();

    const std::vector<DemoFrame> frames = samplesIn(demo);
    ASSERT_GE(frames.size(), 3u) << readFile(demo);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const DemoFrame& frame) {
        return std::find(frame.keys.begin(), frame.keys.end(), 87) != frame.keys.end();
    })) << readFile(demo);
    EXPECT_EQ(frames.back().x - frames.front().x, 40.0f) << readFile(demo);
    EXPECT_FALSE(fs::exists(demo + ".tmp"));
}

const ProgramRun::Arguments stillCrates{{"--set", "spinSpeed=0", "--log-frames"}};

// A fresh clone's first window answers the keys at once: no demo.txt comes
// with the repository to play instead. Closing the window keeps a recording.
TEST(DemoEndToEnd, AFreshCopyOfTheRepositoryFliesWithWAndClosingTheWindowKeepsTheRecording)
{
    TempDir dir;
    ASSERT_TRUE(copyTrackedFiles(dir.path())) << "git lists no file of " ZIDEVEV_SOURCE_DIR;
    ProgramRun run(ZIDEVEV_EXECUTABLE, stillCrates, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    const ScreenImage firstView = pictureAfterFrames(run);
    ASSERT_FALSE(firstView.empty());
    xdotool("keydown w");
    const ScreenImage flown = waitForPicture(
        run, [&](const ScreenImage& image) { return shareOfMatchingCells(image, firstView) < 0.8; });
    xdotool("keyup w");
    EXPECT_FALSE(flown.empty()) << "W held, the view never moved";
    EXPECT_EQ(run.standardErrorBesideFrames().rfind("loading demo...\nCouldn't open the demo file to read\n", 0), 0u)
        << run.standardError();

    recordThenEnd(run, Ending::CloseWindow, dir.file("demo.txt"));
}

// A demo file at start-up plays at once, and the window says so until P
// gives the camera back; whatever the file holds, Esc or a plain kill
// during a recording keeps the recording.
struct StartupDemo {
    const char* name;
    std::string text;
    Ending ending;
};

void PrintTo(const StartupDemo& demo, std::ostream* out)
{
    *out << demo.name;
}

class DemoAtStartUp : public testing::TestWithParam<StartupDemo> {};

TEST_P(DemoAtStartUp, SaysSoUntilPAndARecordingIsKeptWhenTheProgramEnds)
{
    TempDir dir;
    linkProgramData(dir.path());
    const std::string demo = dir.write("demo.txt", GetParam().text);
    ProgramRun run(ZIDEVEV_EXECUTABLE, stillCrates, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput();
    // Dear ImGui measures the notice in its first frame and draws it in the next.
    const ScreenImage withNotice = pictureAfterFrames(run, 3);
    ASSERT_TRUE(tapKeyUntil(run, "p", "Playback stopped\n")) << run.standardError();
    const ScreenImage plain = pictureAfterFrames(run, 3);
    ASSERT_FALSE(withNotice.empty() || plain.empty());
    // The view stands still through both (the samples hold no motion): the
    // notice alone tells them apart, at the bottom-left corner.
    const auto noticeCorner = [](const ScreenImage& image) { return partOf(image, 0, image.height - 60, 400, 60); };
    EXPECT_LT(shareOfMatchingCells(noticeCorner(withNotice), noticeCorner(plain)), 0.7)
        << "no notice at the bottom-left corner";
    EXPECT_GT(shareOfMatchingCells(aboveTheNotice(withNotice), aboveTheNotice(plain), 1.0), 0.99);

    recordThenEnd(run, GetParam().ending, demo);
}

// Text in UTF-16, as some editors save it: no line is a sample.
std::string inUtf16(const std::string& text)
{
    std::string wide = "\xff\xfe";
    for (const char c : text)
        wide += std::string{c, '\0'};
    return wide;
}

INSTANTIATE_TEST_SUITE_P(
    DemoEndToEnd, DemoAtStartUp,
    testing::Values(
        StartupDemo{"StillSamplesThenAKill", "0.100000 0 0\n0.200000 0 0\n0.300000 0 0\n", Ending::Terminate},
        StartupDemo{"Utf16ThenEscape", inUtf16("0.100000 0 0\n0.200000 0 0\n"), Ending::Escape}),
    [](const testing::TestParamInfo<StartupDemo>& demo) { return std::string(demo.param.name); });

} // namespace
