#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "broken_data.h"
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

// A frame of a second and a half with W down moves the camera far (some
// four units, and about as far again in the frames around it, past the
// nearest crates), but to a real place: the picture still shows the scene,
// from somewhere else. The crates are held still, so only the camera changes
// the picture.
TEST(RunFaults, ALongPauseWithAMovementKeyDownMovesTheCameraFarToAPlaceStillDrawn)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--set", "spinSpeed=0", "--log-frames"}}, dir.path());
    startAndEnterTheLoop(run);
    ASSERT_FALSE(HasFatalFailure());
    const ScreenImage before = pictureAfterFrames(run);
    ASSERT_FALSE(before.empty());

    // W is held from frames before the pause until the frame that spans it
    // has been shown. A key that went down during the pause would not always
    // reach that frame: where the stop falls between the frame's gathering
    // of events and its reading of the clock, the long step is the frame's
    // before the press.
    xdotool("keydown w");
    ASSERT_TRUE(run.waitForFrames(2)) << run.standardError();
    pauseTheProcess(run, 1.5);
    ASSERT_TRUE(run.waitForFrames(2)) << run.standardError();
    xdotool("keyup w");
    const ScreenImage after = pictureAfterFrames(run);
    ASSERT_FALSE(after.rgb == before.rgb) << "the camera did not move";
    // A step of a usual frame (half a unit) leaves about four cells in five as they were.
    EXPECT_LT(shareOfMatchingCells(after, before), 0.7) << "the camera moved, but not far";
    EXPECT_LT(shareOfCommonestColour(after), 0.9) << "the camera moved to where nothing is drawn";
    expectQuitWithEscapeAndNoSanitizerReport(run);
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
