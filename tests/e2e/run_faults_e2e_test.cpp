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

// The crates are held still, so the view alone decides the picture.
TEST(RunFaults, ResizedManyTimesInARowTheProgramKeepsItsViewFillsTheWindowAndAnswersKeys)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--set", "spinSpeed=0"}}, dir.path());
    startAndEnterTheLoop(run);
    ASSERT_FALSE(HasFatalFailure());
    const ScreenImage first = captureWindow(run.windowId);

    // One chain of requests, a few frames apart, from one pixel to beyond the screen.
    const int sizes[][2] = {{1, 1}, {2000, 1500}, {300, 200}, {1, 900}, {1600, 1}, {640, 480}, {1280, 960}};
    std::string chain;
    for (int round = 0; round < 6; ++round)
        for (const auto& size : sizes)
            chain += " windowsize " + run.windowId + " " + std::to_string(size[0]) + " " + std::to_string(size[1]) +
                     " sleep 0.02";
    xdotool(chain);

    // GLFW puts the captured cursor back in the middle of each new size,
    // which must not turn the camera: back at its first size, the window
    // shows its first picture.
    const auto sameAsFirst = [&](const ScreenImage& image) { return image.rgb == first.rgb; };
    EXPECT_FALSE(waitForPicture(run, sameAsFirst).empty()) << "the resizes turned the camera";

    // At a size of its own, the whole scene stretched over the whole window.
    xdotool("windowsize " + run.windowId + " 640 480");
    const auto wholeScene = [&](const ScreenImage& image) {
        return image.width == 640 && image.height == 480 && shareOfMatchingCells(image, first, 2.0) > 0.97;
    };
    EXPECT_FALSE(waitForPicture(run, wholeScene).empty()) << "the picture does not fill the 640 x 480 window";

    EXPECT_TRUE(tapKeyUntil(run, "p", "Starting playback...\n")) << run.standardError();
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

// A frame of three seconds with W down moves the camera far (7.5 units, past
// the nearest crates), but to a real place: the picture still shows the
// scene, from somewhere else. The crates are held still, so only the camera
// changes the picture.
TEST(RunFaults, ALongPauseWithAMovementKeyDownMovesTheCameraFarToAPlaceStillDrawn)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--set", "spinSpeed=0"}}, dir.path());
    startAndEnterTheLoop(run);
    ASSERT_FALSE(HasFatalFailure());
    const ScreenImage before = captureWindow(run.windowId);
    ASSERT_FALSE(before.empty());

    // W goes down while the process is stopped, so the first frame after it
    // sees the press whenever the release comes.
    run.sendSignal(SIGSTOP);
    xdotool("keydown w");
    pause(3.0);
    run.sendSignal(SIGCONT);
    xdotool("keyup w");
    const ScreenImage after = waitForPicture(run, [&](const ScreenImage& image) { return image.rgb != before.rgb; });
    ASSERT_FALSE(after.empty()) << "the camera did not move";
    // A step of a usual frame (half a unit) leaves about four cells in five as they were.
    EXPECT_LT(shareOfMatchingCells(after, before), 0.7) << "the camera moved, but not far";
    EXPECT_LT(shareOfCommonestColour(after), 0.9) << "the camera moved to where nothing is drawn";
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
