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

// Starts the program in the directory and waits until its frame loop runs.
void startAndEnterTheLoop(ProgramRun& run)
{
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    ASSERT_TRUE(run.waitForOutput("Model loaded, entering rendering loop\n"))
        << run.standardOutput() << run.standardError();
    ASSERT_TRUE(windowShowsAPicture(run));
}

// Stops the process for three seconds: its next frame is that long.
void pauseTheProcess(ProgramRun& run)
{
    run.sendSignal(SIGSTOP);
    pause(3.0);
    run.sendSignal(SIGCONT);
}

void expectQuitWithEscapeAndNoSanitizerReport(ProgramRun& run)
{
    EXPECT_EQ(quitWithEscape(run), 0) << run.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
}

TEST(RunFaults, ResizedManyTimesInARowTheProgramStillAnswersKeys)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, dir.path());
    startAndEnterTheLoop(run);
    ASSERT_FALSE(HasFatalFailure());

    // One chain of requests, a few frames apart, from one pixel to beyond the screen.
    const int sizes[][2] = {{1, 1}, {2000, 1500}, {300, 200}, {1, 900}, {1600, 1}, {640, 480}, {1280, 960}};
    std::string chain;
    for (int round = 0; round < 6; ++round)
        for (const auto& size : sizes)
            chain += " windowsize " + run.windowId + " " + std::to_string(size[0]) + " " + std::to_string(size[1]) +
                     " sleep 0.02";
    xdotool(chain);

    // The cursor jumps as the window's centre moves, which turns the camera
    // anywhere; P (with no demo file) puts it back where the scene is seen.
    EXPECT_TRUE(tapKeyUntil(run, "p", "Starting playback...\n")) << run.standardError();
    EXPECT_TRUE(windowShowsAPicture(run));
    expectQuitWithEscapeAndNoSanitizerReport(run);
}

TEST(RunFaults, ALongPauseDuringDemoPlaybackNeitherHangsNorStopsTheProgram)
{
    TempDir dir;
    linkProgramData(dir.path());
    dir.write("demo.txt", demoLines(120));
    ProgramRun run(ZIDEVEV_EXECUTABLE, dir.path());
    startAndEnterTheLoop(run);
    ASSERT_FALSE(HasFatalFailure());

    pauseTheProcess(run);
    EXPECT_TRUE(windowShowsAPicture(run));
    expectQuitWithEscapeAndNoSanitizerReport(run);
    EXPECT_EQ(run.standardError().find("Couldn't open the demo file to read"), std::string::npos);
}

// A frame of three seconds with W down moves the camera far, but to a real
// place: the picture still shows the scene, from somewhere else.
TEST(RunFaults, ALongPauseWithAMovementKeyDownMovesTheCameraToAPlaceStillDrawn)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, dir.path());
    startAndEnterTheLoop(run);
    ASSERT_FALSE(HasFatalFailure());
    const ScreenImage before = captureWindow(run.windowId);

    // W goes down while the process is stopped, so the first frame after it
    // sees the press whenever the release comes.
    run.sendSignal(SIGSTOP);
    xdotool("keydown w");
    pause(3.0);
    run.sendSignal(SIGCONT);
    xdotool("keyup w");
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(windowShowsAPicture(run));
    const ScreenImage after = captureWindow(run.windowId);
    EXPECT_LT(shareOfCommonestColour(after), 0.9);
    EXPECT_NE(after.rgb, before.rgb);
    expectQuitWithEscapeAndNoSanitizerReport(run);
}

TEST(RunFaults, KeysHeldForManyFramesActAsLongAsHeldAndROnlyOnce)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, dir.path());
    startAndEnterTheLoop(run);
    ASSERT_FALSE(HasFatalFailure());

    // R goes down once and stays down through the whole recording.
    ASSERT_TRUE(pressKeyUntil(run, "r", "recording...\n")) << run.standardError();
    // All six movement keys: opposite ones cancel, so the camera stays among
    // the spinning crates however long the frames, and every frame shows a
    // new picture.
    xdotool("keydown w keydown a keydown s keydown d keydown space keydown ctrl");
    for (int i = 0; i < 8; ++i) {
        xdotool("mousemove_relative -- 15 3");
        ASSERT_FALSE(waitForNewFrames(run, 1).empty());
    }
    xdotool("keyup w keyup a keyup s keyup d keyup space keyup ctrl keyup r");
    // R held for many frames started the recording once and never stopped it.
    EXPECT_EQ(run.standardError(), "loading demo...\nCouldn't open the demo file to read\nrecording...\n");
    ASSERT_TRUE(tapKeyUntil(run, "r", "stopped recording\n")) << run.standardError();
    expectQuitWithEscapeAndNoSanitizerReport(run);

    int framesWithAllSix = 0;
    for (const std::string& line : splitLines(readFile(dir.file("demo.txt"))))
        framesWithAllSix += line.find(" 87 65 83 68 32 341") != std::string::npos;
    EXPECT_GE(framesWithAllSix, 7);
}

} // namespace
