// The command line of the real program: screenshots made without a person,
// the options that start a switch or end the run, and every way to get the
// command line wrong.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "broken_data.h"
#include "support/program_run.h"
#include "support/sanitizer_report.h"
#include "support/temp_dir.h"
#include "window_picture.h"

namespace {

namespace fs = std::filesystem;

// A screenshot run may draw a few frames a second: a minute is generous.
constexpr double screenshotRunSeconds = 180.0;

ScreenImage screenshot(const std::string& dir, const std::vector<std::string>& options)
{
    std::vector<std::string> arguments = {"--screenshot", "shot.png"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{arguments}, dir);
    EXPECT_EQ(runToTheEnd(run, screenshotRunSeconds), 0) << run.standardError();
    EXPECT_NE(run.standardError().find("Saved the picture to shot.png\n"), std::string::npos) << run.standardError();
    return loadPicture(dir + "/shot.png");
}

// Share of the picture's pixels that are exactly the window's raw clear grey
// (0.4), which shows where the composite drew nothing.
double shareOfClearGrey(const ScreenImage& image)
{
    size_t count = 0;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        count += image.rgb[i] == 102 && image.rgb[i + 1] == 102 && image.rgb[i + 2] == 102;
    return image.empty() ? 0.0 : double(count) / (double(image.width) * image.height);
}

// Share of the picture's pixels that are the sky's grey: the clear colour
// as the composite tone-maps it, which the top-left corner shows.
double shareOfSky(const ScreenImage& image)
{
    if (image.empty())
        return 0.0;
    const unsigned char* sky = image.at(4, 4);
    size_t count = 0;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        count += image.rgb[i] == sky[0] && image.rgb[i + 1] == sky[1] && image.rgb[i + 2] == sky[2];
    return double(count) / (double(image.width) * image.height);
}

// The README's picture is what a screenshot saves, byte for byte: the first
// view after 60 frames, whatever demo file lies in the working directory.
TEST(Screenshot, IsTheReadmePictureByteForByteWhateverTheDemoFile)
{
    TempDir withDemo;
    withDemo.write("demo.txt", demoLines(120));
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--screenshot", "shot.png"}}, withDemo.path());
    ASSERT_EQ(runToTheEnd(run, screenshotRunSeconds), 0) << run.standardError();
    EXPECT_EQ(run.standardError(), "Reading shaders/ and models/ from " ZIDEVEV_SOURCE_DIR "\n"
                                   "Saved the picture to shot.png\n");
    EXPECT_NE(run.standardOutput().find("Model loaded, entering rendering loop\n"), std::string::npos);

    const std::string bytes = readFile(withDemo.file("shot.png"));
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes == readFile(ZIDEVEV_SOURCE_DIR "/docs/screenshot.png"))
        << "the first view is no longer docs/screenshot.png: if that is meant, make it again as the README says";
    const ScreenImage picture = loadPicture(withDemo.file("shot.png"));
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 960);
    EXPECT_LT(shareOfClearGrey(picture), 0.01);
}

TEST(Screenshot, FramesBloomWireframeAndSetChangeThePicture)
{
    TempDir dir;
    const ScreenImage plain = screenshot(dir.path(), {"--frames", "1"});
    const ScreenImage later = screenshot(dir.path(), {"--frames", "5"});
    const ScreenImage bloom = screenshot(dir.path(), {"--frames", "1", "--bloom"});
    const ScreenImage wireframe = screenshot(dir.path(), {"--frames", "1", "--wireframe"});
    const ScreenImage nearFog = screenshot(dir.path(), {"--frames", "1", "--set", "fogEnd=8"});
    for (const ScreenImage* picture : {&plain, &later, &bloom, &wireframe, &nearFog})
        ASSERT_EQ(picture->width, 1280);

    // Only the spinning crates move: most of the picture stays, not all.
    EXPECT_NE(later.rgb, plain.rgb);
    EXPECT_GT(shareOfMatchingCells(later, plain, 1.0), 0.6);
    // The glow brightens the picture, nowhere darkens it.
    size_t brighter = 0;
    size_t darker = 0;
    for (size_t i = 0; i < plain.rgb.size(); ++i) {
        brighter += bloom.rgb[i] > plain.rgb[i] + 2;
        darker += bloom.rgb[i] + 2 < plain.rgb[i];
    }
    EXPECT_GT(brighter, plain.rgb.size() / 100);
    EXPECT_EQ(darker, 0u);
    // Wireframe draws the scene's edges over the clear colour, tone-mapped
    // as the sky is, and the composite still covers the whole picture.
    EXPECT_LT(shareOfClearGrey(plain), 0.01);
    EXPECT_LT(shareOfClearGrey(wireframe), 0.01);
    EXPECT_LT(shareOfSky(plain), 0.7);
    EXPECT_GT(shareOfSky(wireframe), 0.9);
    // The fog ends at 8 instead of 15.5: the far floor and crates fade into
    // the fog's grey, the near floor stays.
    EXPECT_NE(nearFog.rgb, plain.rgb);
    EXPECT_GT(shareOfMatchingCells(nearFog, plain, 1.0), 0.3);
    EXPECT_LT(shareOfMatchingCells(nearFog, plain, 1.0), 0.95);
}

// --frames counts the frames shown, each numbered as it is shown, from 1:
// the numbers tests wait for are the frames' own.
TEST(CommandLineRun, FramesEndsTheRunAndDemoNamesTheFileThatPlays)
{
    TempDir dir;
    linkProgramData(dir.path());
    dir.write("mine.txt", demoLines(3));
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--frames", "3", "--demo", "mine.txt", "--log-frames"}},
                   dir.path());
    EXPECT_EQ(runToTheEnd(run, screenshotRunSeconds), 0) << run.standardError();
    EXPECT_NE(run.standardOutput().find("Model loaded, entering rendering loop\n"), std::string::npos);
    // mine.txt opened and plays; there is no demo.txt here.
    EXPECT_EQ(run.standardError(), "loading demo...\nFrame 1 shown\nFrame 2 shown\nFrame 3 shown\n");
}

TEST(CommandLineRun, HelpPrintsTheOptionsAndOpensNoWindow)
{
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--help"}}, "/");
    ASSERT_EQ(run.waitForExit(), 0);
    EXPECT_EQ(run.standardOutput().rfind("usage: zidevev [options]\n", 0), 0u) << run.standardOutput();
    for (const char* option : {"--demo FILE", "--frames N", "--screenshot FILE", "--bloom", "--wireframe"})
        EXPECT_NE(run.standardOutput().find(option), std::string::npos) << option;
    EXPECT_EQ(run.standardError(), "");
}

// Each wrong command line ends the program before it opens a window (it
// would print "Start program" first) with one line and its status.
TEST(CommandLineRun, AWrongCommandLineIsOneLineAndAStatusWithNoWindow)
{
    TempDir dir;
    fs::create_directory(dir.file("folder"));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string line;
    };
    const Case cases[] = {
        {{"--frames", "-3"}, 2, "zidevev: --frames needs a whole number from 1 to 1000000, not \"-3\""},
        {{"--frames", "x"}, 2, "zidevev: --frames needs a whole number from 1 to 1000000, not \"x\""},
        {{"--frames"}, 2, "zidevev: --frames needs a value"},
        {{"--screenshot"}, 2, "zidevev: --screenshot needs a value"},
        {{"--loud"}, 2, "zidevev: unknown option \"--loud\""},
        {{"--camera", "1,2,3"}, 2, "zidevev: --camera needs five numbers x,y,z,yaw,pitch, not \"1,2,3\""},
        {{"--screenshot", "no/such/folder/shot.png"}, 1,
         "Couldn't save the picture to no/such/folder/shot.png: cannot write there"},
        {{"--screenshot", "folder"}, 1, "Couldn't save the picture to folder: cannot write there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{c.arguments}, dir.path());
        EXPECT_EQ(run.waitForExit(), c.status);
        EXPECT_EQ(run.standardOutput(), "");
        const std::vector<std::string> lines = splitLines(run.standardError());
        ASSERT_EQ(lines.size(), 1u) << run.standardError();
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
    }
}

TEST(CommandLineRun, AScreenshotThatFailsToWriteIsOneLineAndStatusOne)
{
    // /dev/full opens for writing, then every write fails: the failure comes
    // after the frames, not at the check before the window.
    TempDir dir;
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--screenshot", "/dev/full", "--frames", "1"}}, dir.path());
    EXPECT_EQ(runToTheEnd(run, screenshotRunSeconds), 1);
    EXPECT_NE(run.standardOutput().find("Model loaded, entering rendering loop\n"), std::string::npos);
    EXPECT_NE(run.standardError().find("Couldn't save the picture to /dev/full: No space left on device\n"),
              std::string::npos)
        << run.standardError();
}

} // namespace
