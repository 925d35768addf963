#include <chrono>
#include <cmath>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "broken_data.h"
#include "input/demo_frame.h"
#include "support/program_run.h"
#include "support/sanitizer_report.h"
#include "support/temp_dir.h"
#include "window_picture.h"

namespace {

void pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Starts the program (run with --log-frames) in the directory and waits
// until its frame loop runs.
void startAndEnterTheLoop(ProgramRun& run)
{
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    ASSERT_TRUE(run.waitForOutput("Model loaded, entering rendering loop\n"))
        << run.standardOutput() << run.standardError();
    ASSERT_TRUE(windowShowsAPicture(run));
}

// Stops the process for the given seconds: its next frame is that long.
void pauseTheProcess(ProgramRun& run, double seconds)
{
    run.sendSignal(SIGSTOP);
    pause(seconds);
    run.sendSignal(SIGCONT);
}

void expectQuitWithEscapeAndNoSanitizerReport(ProgramRun& run)
{
    EXPECT_EQ(quitWithEscape(run), 0) << run.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
}

// The crates are held still, so the view alone decides the picture.
TEST(RunFaults, ResizedManyTimesInARowTheProgramKeepsItsViewFillsTheWindowAndAnswersKeysAndTheMouse)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--set", "spinSpeed=0", "--log-frames"}}, dir.path());
    startAndEnterTheLoop(run);
    ASSERT_FALSE(HasFatalFailure());
    const ScreenImage first = pictureAfterFrames(run);

    // One chain of requests, a few frames apart, from one pixel to beyond the screen.
    const int sizes[][2] = {{1, 1}, {2000, 1500}, {300, 200}, {1, 900}, {1600, 1}, {640, 480}, {1280, 960}};
    std::string chain;
    for (int round = 0; round < 6; ++round)
        for (const auto& size : sizes)
            chain += " windowsize " + run.windowId + " " + std::to_string(size[0]) + " " + std::to_string(size[1]) +
                     " sleep 0.02";
    xdotool(chain);

    // The captured cursor jumps as each new size pulls it in, which must not
    // turn the camera: back at its first size, the window shows its first
    // picture.
    EXPECT_TRUE(pictureAfterFrames(run).rgb == first.rgb) << "the resizes turned the camera";

    // At a size of its own, the whole scene drawn over the whole window.
    xdotool("windowsize " + run.windowId + " 640 480");
    const ScreenImage small = pictureAfterFrames(run);
    EXPECT_EQ(small.width, 640);
    EXPECT_EQ(small.height, 480);
    EXPECT_GT(shareOfMatchingCells(small, first, 2.0), 0.9) << "the picture does not fill the 640 x 480 window";

    // The very first motion after all that turns the camera.
    xdotool("mousemove_relative -- 40 0");
    EXPECT_LT(shareOfMatchingCells(pictureAfterFrames(run), first, 2.0), 0.9) << "the mouse no longer turns the camera";

    EXPECT_TRUE(tapKeyUntil(run, "p", "Starting playback...\n")) << run.standardError();
    expectQuitWithEscapeAndNoSanitizerReport(run);
}

TEST(RunFaults, ALongPauseDuringDemoPlaybackNeitherHangsNorStopsTheProgram)
{
    TempDir dir;
    linkProgramData(dir.path());
    dir.write("demo.txt", demoLines(120));
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--log-frames"}}, dir.path());
    startAndEnterTheLoop(run);
    ASSERT_FALSE(HasFatalFailure());

    pauseTheProcess(run, 3.0);
    EXPECT_TRUE(windowShowsAPicture(run));
    expectQuitWithEscapeAndNoSanitizerReport(run);
    EXPECT_EQ(run.standardError().find("Couldn't open the demo file to read"), std::string::npos);
}

// The samples of a demo file, in its order.
std::vector<DemoFrame> samplesIn(const std::string& path)
{
    std::vector<DemoFrame> samples;
    for (const std::string& line : splitLines(readFile(path)))
        if (const std::optional<DemoFrame> sample = DemoFrame::parse(line))
            samples.push_back(*sample);
    return samples;
}

// The same flight as demo lines, each step longer than `longest` cut into
// steps of at most that, with the keys and the cursor of the step it is cut
// from: the same distances, flown in short steps.
std::string inShortSteps(const std::vector<DemoFrame>& samples, float longest)
{
    std::string lines;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (i > 0) {
            const float from = samples[i - 1].time;
            const float step = samples[i].time - from;
            const int pieces = int(std::ceil(step / longest));
            for (int piece = 1; piece < pieces; ++piece) {
                DemoFrame shorter = samples[i];
                shorter.time = from + step * float(piece) / float(pieces);
                lines += shorter.toString() + "\n";
            }
        }
        lines += samples[i].toString() + "\n";
    }
    return lines;
}

// A pause of three seconds with S down moves the camera back by the pause's
// whole step, neither capped nor more. The flight is recorded with R, whose
// samples hold each frame's true step (each sample's time is the sum of the
// steps so far): the frame that spans the pause must have taken a step of
// at least the pause, and of at most the time from the press of S to that
// frame's being shown. Then the same flight, its long step cut into short
// ones, is played back at a fixed step (--screenshot --demo): the window
// must show what that playback ends on. The crates are held still and the
// fog pushed past the scene, so the picture shows the whole scene from
// wherever the camera is, and only the camera changes it.
TEST(RunFaults, ALongPauseWithAMovementKeyDownMovesTheCameraByItsWholeStep)
{
    using Clock = std::chrono::steady_clock;
    constexpr double pauseSeconds = 3.0;
    const std::vector<std::string> look = {"--set", "spinSpeed=0", "--set", "fogStart=99", "--set", "fogEnd=100"};
    TempDir dir;
    linkProgramData(dir.path());
    std::vector<std::string> live = look;
    live.push_back("--log-frames");
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{live}, dir.path());
    startAndEnterTheLoop(run);
    ASSERT_FALSE(HasFatalFailure());

    // Playback takes the recording's first sample for no step and its second
    // as the look's reference: S goes down after both.
    ASSERT_TRUE(tapKeyUntil(run, "r", "recording...\n")) << run.standardError();
    ASSERT_TRUE(run.waitForFrames(2)) << run.standardError();
    // S is held from frames before the pause until the frame that spans it
    // has been shown: a key that went down during the pause would not reach
    // that frame where the stop falls between the frame's gathering of
    // events and its reading of the clock.
    const Clock::time_point pressed = Clock::now();
    xdotool("keydown s");
    ASSERT_TRUE(run.waitForFrames(2)) << run.standardError();
    pauseTheProcess(run, pauseSeconds);
    ASSERT_TRUE(run.waitForFrames(2)) << run.standardError();
    const double sincePressed = std::chrono::duration<double>(Clock::now() - pressed).count();
    xdotool("keyup s");
    ASSERT_TRUE(run.waitForFrames(2)) << run.standardError();
    ASSERT_TRUE(tapKeyUntil(run, "r", "stopped recording\n")) << run.standardError();
    const ScreenImage after = pictureAfterFrames(run);
    ASSERT_FALSE(after.empty());
    expectQuitWithEscapeAndNoSanitizerReport(run);

    const std::vector<DemoFrame> samples = samplesIn(dir.file("demo.txt"));
    ASSERT_GE(samples.size(), 3u) << readFile(dir.file("demo.txt"));
    size_t spanning = 1;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i].time - samples[i - 1].time > samples[spanning].time - samples[spanning - 1].time)
            spanning = i;
    const double step = samples[spanning].time - samples[spanning - 1].time;
    EXPECT_GE(step, pauseSeconds - 0.1) << "the frame that spans the pause took a shorter step";
    EXPECT_LE(step, sincePressed) << "the frame that spans the pause took a step longer than the time it spans";
    ASSERT_EQ(samples[spanning].keys, std::vector<int>{83}) << "S was not down in the frame that spans the pause";

    dir.write("short-steps.txt", inShortSteps(samples, 0.05f));
    std::vector<std::string> playback = look;
    const int frames = int(std::ceil(samples.back().time)) + 2;
    playback.insert(playback.end(), {"--screenshot", "played.png", "--demo", "short-steps.txt", "--fps", "1",
                                     "--frames", std::to_string(frames)});
    ProgramRun replay(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{playback}, dir.path());
    ASSERT_EQ(replay.waitForExit(120.0), 0) << replay.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(replay.standardError()));
    const ScreenImage played = loadPicture(dir.file("played.png"));
    ASSERT_FALSE(played.empty()) << replay.standardError();
    EXPECT_GT(shareOfMatchingCells(after, played, 1.0), 0.99)
        << "the camera did not end where the recorded steps, flown in short steps, take it";
}

TEST(RunFaults, KeysHeldForManyFramesActAsLongAsHeldAndROnlyOnce)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--log-frames"}}, dir.path());
    startAndEnterTheLoop(run);
    ASSERT_FALSE(HasFatalFailure());

    // R goes down once and stays down through the whole recording.
    ASSERT_TRUE(pressKeyUntil(run, "r", "recording...\n")) << run.standardError();
    // All six movement keys, held for eight frames and more.
    xdotool("keydown w keydown a keydown s keydown d keydown space keydown ctrl");
    for (int i = 0; i < 8; ++i) {
        xdotool("mousemove_relative -- 15 3");
        ASSERT_TRUE(run.waitForFrames(1));
    }
    ASSERT_TRUE(run.waitForFrames());
    xdotool("keyup w keyup a keyup s keyup d keyup space keyup ctrl keyup r");
    // R held for many frames started the recording once and never stopped it.
    EXPECT_EQ(run.standardErrorBesideFrames(), "loading demo...\nCouldn't open the demo file to read\nrecording...\n");
    ASSERT_TRUE(tapKeyUntil(run, "r", "stopped recording\n")) << run.standardError();
    expectQuitWithEscapeAndNoSanitizerReport(run);

    int framesWithAllSix = 0;
    for (const std::string& line : splitLines(readFile(dir.file("demo.txt"))))
        framesWithAllSix += line.find(" 87 65 83 68 32 341") != std::string::npos;
    EXPECT_GE(framesWithAllSix, 7);
}

} // namespace
