// The picture covers the window at whatever size it is given, and F12 saves
// what the window shows.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/sanitizer_report.h"
#include "support/temp_dir.h"
#include "window_picture.h"

namespace {

namespace fs = std::filesystem;

// A demo that holds the camera still in its first view: the cursor never
// moves in it, so the real cursor, which jumps as the window changes size,
// cannot turn the camera.
const char* const stillDemo = "0.5 100 100\n1.0 100 100\n";

// The program in a directory of its own with the still demo and the crates
// held still, its frame loop running and its first view on the screen, with
// the notice that the demo plays at the bottom.
class StillScene : public testing::Test {
protected:
    void SetUp() override
    {
        linkProgramData(dir.path());
        dir.write("demo.txt", stillDemo);
        run = std::make_unique<ProgramRun>(
            ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--set", "spinSpeed=0", "--log-frames"}}, dir.path());
        ASSERT_TRUE(run->waitForWindow()) << run->standardOutput() << run->standardError();
        ASSERT_TRUE(run->waitForOutput("Model loaded, entering rendering loop\n"))
            << run->standardOutput() << run->standardError();
        ASSERT_TRUE(windowShowsAPicture(*run));
    }

    void TearDown() override
    {
        if (HasFatalFailure())
            return;
        EXPECT_EQ(quitWithEscape(*run), 0);
        EXPECT_TRUE(hasNoSanitizerReport(run->standardError()));
    }

    TempDir dir;
    std::unique_ptr<ProgramRun> run;
};

// The pictures F12 saved in `dir`, by name.
std::vector<std::string> savedPictures(const std::string& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// "zidevev-YYYYMMDD-HHMMSS.png", or with "-2" or "-3" before the ".png".
bool isScreenshotName(const std::string& name)
{
    const std::string pattern = "zidevev-########-######"; // # is a digit
    if (name.size() < pattern.size())
        return false;
    const std::string ending = name.substr(pattern.size());
    if (ending != ".png" && ending != "-2.png" && ending != "-3.png")
        return false;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] == '#' ? !std::isdigit(static_cast<unsigned char>(name[i])) : name[i] != pattern[i])
            return false;
    return true;
}

// Presses F12 and waits for the frames drawn after it: the line the program
// printed about its picture must begin with `message`.
bool pressF12(ProgramRun& run, const std::string& message)
{
    const size_t before = splitLines(run.standardErrorBesideFrames()).size();
    xdotool("key F12");
    if (!run.waitForFrames())
        return false;
    const std::vector<std::string> lines = splitLines(run.standardErrorBesideFrames());
    return lines.size() == before + 1 && lines.back().rfind(message, 0) == 0;
}

TEST_F(StillScene, TheSceneFillsALargerAndASmallerWindow)
{
    const ScreenImage first = pictureAfterFrames(*run);
    ASSERT_EQ(first.width, 1280);

    for (const std::pair<int, int>& size : {std::pair{1500, 1100}, {640, 480}}) {
        const int width = size.first;
        const int height = size.second;
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        xdotool("windowsize " + run->windowId + " " + std::to_string(width) + " " + std::to_string(height));
        // The same scene stretched over the whole window: nearly every cell of
        // a grid over it as bright as in the first picture, the crates held
        // still. The notice that the demo plays keeps its size in pixels.
        const ScreenImage resized = pictureAfterFrames(*run);
        EXPECT_EQ(resized.width, width);
        EXPECT_EQ(resized.height, height);
        EXPECT_GT(shareOfMatchingCells(aboveTheNotice(resized), aboveTheNotice(first)), 0.9);
    }

    // F12 saves the framebuffer at its current size.
    ASSERT_TRUE(pressF12(*run, "Saved the picture to ")) << run->standardError();
    const std::vector<std::string> saved = savedPictures(dir.path());
    ASSERT_EQ(saved.size(), 1u);
    const ScreenImage picture = loadPicture(dir.file(saved[0]));
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
    EXPECT_GT(shareOfMatchingCells(aboveTheNotice(picture), aboveTheNotice(first)), 0.9);
}

TEST_F(StillScene, EachF12SavesANewPictureAndAFailedOneLetsTheProgramGoOn)
{
    // Three presses, most likely within one second: three files, each the
    // picture the window shows.
    const ScreenImage shown = pictureAfterFrames(*run);
    for (int press = 0; press < 3; ++press)
        ASSERT_TRUE(pressF12(*run, "Saved the picture to " + dir.path() + "/zidevev-")) << run->standardError();
    const std::vector<std::string> saved = savedPictures(dir.path());
    ASSERT_EQ(saved.size(), 3u);
    for (const std::string& file : saved) {
        EXPECT_TRUE(isScreenshotName(file)) << file;
        EXPECT_NE(run->standardError().find(dir.file(file) + "\n"), std::string::npos) << file;
        const ScreenImage picture = loadPicture(dir.file(file));
        EXPECT_EQ(picture.width, 1280) << file;
        EXPECT_EQ(picture.height, 960) << file;
        EXPECT_GT(shareOfMatchingCells(picture, shown), 0.9) << file;
    }

    // With its working directory gone, a save fails, and the program goes on.
    for (const char* data : {"shaders", "models", "demo.txt"})
        fs::remove(dir.file(data));
    for (const std::string& file : saved)
        fs::remove(dir.file(file));
    fs::remove(dir.path());
    ASSERT_TRUE(pressF12(*run, "Couldn't save the picture to ")) << run->standardError();
    const std::string failure = splitLines(run->standardErrorBesideFrames()).back();
    const std::string reason = ": No such file or directory";
    EXPECT_EQ(failure.substr(failure.size() - std::min(failure.size(), reason.size())), reason) << failure;
    EXPECT_TRUE(windowShowsAPicture(*run));
}

} // namespace
