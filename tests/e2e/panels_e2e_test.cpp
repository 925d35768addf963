// The panels of the real program: F1 shows the figures over the picture, F6
// the settings, whose controls the free cursor works; a second press takes
// each away again. F2 shows the frame's images in turn, each named.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/sanitizer_report.h"
#include "support/temp_dir.h"
#include "window_picture.h"

namespace {

// The panel's corner of the window, at the top left. From the first view
// (no demo file, no input) the fog alone lies there, the same every frame.
constexpr int cornerWidth = 260;
constexpr int cornerHeight = 220;

std::vector<unsigned char> cornerOf(const ScreenImage& image)
{
    std::vector<unsigned char> corner;
    if (image.width < cornerWidth || image.height < cornerHeight)
        return corner;
    for (int y = 0; y < cornerHeight; ++y)
        corner.insert(corner.end(), image.at(0, y), image.at(0, y) + cornerWidth * 3);
    return corner;
}

// Waits until the window's corner passes the check; the last corner seen.
std::vector<unsigned char> waitForCorner(const ProgramRun& run,
                                         const std::function<bool(const std::vector<unsigned char>&)>& check)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    std::vector<unsigned char> corner;
    do {
        corner = cornerOf(captureWindow(run.windowId));
        if (!corner.empty() && check(corner))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    } while (std::chrono::steady_clock::now() < deadline);
    return corner;
}

size_t countPixels(const std::vector<unsigned char>& rgb, const std::function<bool(const unsigned char*)>& test)
{
    size_t count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        count += test(&rgb[i]);
    return count;
}

bool dark(const unsigned char* p)
{
    return p[0] < 100 && p[1] < 100 && p[2] < 100;
}

bool white(const unsigned char* p)
{
    return p[0] > 240 && p[1] > 240 && p[2] > 240;
}

// The settings panel's title bar, in Dear ImGui's dark colours.
bool titleBlue(const unsigned char* p)
{
    return p[0] == 41 && p[1] == 74 && p[2] == 122;
}

// The rows from `top` to `bottom` of the window's picture.
std::vector<unsigned char> rowsOf(const ScreenImage& image, int top, int bottom)
{
    if (image.height < bottom)
        return {};
    return std::vector<unsigned char>(image.at(0, top), image.at(0, bottom));
}

// The crates are held still, so the picture changes only when something
// changes it. Bloom is on, so that every image of the frame differs from the
// picture.
TEST(Panels, F1ShowsTheFiguresF6TheSettingsWhichTheMouseWorksEachAgainTakesItsPanelAwayAndF2TheImages)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--set", "spinSpeed=0", "--bloom"}}, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    ASSERT_TRUE(run.waitForOutput("Model loaded, entering rendering loop\n"));
    ASSERT_TRUE(windowShowsAPicture(run));
    const ScreenImage first = captureWindow(run.windowId);
    const std::vector<unsigned char> fog = cornerOf(first);
    ASSERT_FALSE(fog.empty());
    ASSERT_EQ(countPixels(fog, dark), 0u);

    tapKey("F1");
    const std::vector<unsigned char> shown =
        waitForCorner(run, [&](const std::vector<unsigned char>& corner) { return corner != fog; });
    // A dark box over most of the corner, with light letters in it.
    const size_t pixels = size_t(cornerWidth) * cornerHeight;
    EXPECT_GT(countPixels(shown, dark), pixels / 2);
    EXPECT_GT(countPixels(shown, white), pixels / 50);
    EXPECT_EQ(countPixels(fog, white), 0u);

    tapKey("F1");
    const std::vector<unsigned char> hidden =
        waitForCorner(run, [&](const std::vector<unsigned char>& corner) { return corner == fog; });
    EXPECT_EQ(hidden, fog) << "F1 again did not take the figures away";

    // The settings panel in the top-right corner, its title bar above a
    // slider for each value: fogEnd's is the second. A click on the slider
    // sets the fog's end nearer, which the floor below shows.
    tapKey("F6");
    const ScreenImage withPanel = waitForSteadyPicture(run, [](const ScreenImage& image) {
        return countPixels(rowsOf(image, 0, 60), titleBlue) > 1000;
    });
    ASSERT_FALSE(withPanel.empty()) << "F6 showed no settings panel";
    const int floorTop = 600;
    EXPECT_EQ(rowsOf(withPanel, floorTop, 960), rowsOf(first, floorTop, 960));
    xdotool("mousemove --window " + run.windowId + " 700 101 click 1");
    const ScreenImage nearerFog = waitForSteadyPicture(run, [&](const ScreenImage& image) {
        return rowsOf(image, floorTop, 960) != rowsOf(first, floorTop, 960);
    });
    EXPECT_FALSE(nearerFog.empty()) << "a click on the fog's slider changed nothing";

    // F6 again: the panel goes, the fog stays where the slider left it, and
    // the captured cursor turns the camera again.
    tapKey("F6");
    const ScreenImage withoutPanel = waitForSteadyPicture(run, [](const ScreenImage& image) {
        return countPixels(rowsOf(image, 0, 60), titleBlue) == 0;
    });
    ASSERT_FALSE(withoutPanel.empty()) << "F6 again did not take the settings panel away";
    EXPECT_EQ(rowsOf(withoutPanel, floorTop, 960), rowsOf(nearerFog, floorTop, 960));
    xdotool("mousemove_relative -- 40 0");
    const ScreenImage turned = waitForSteadyPicture(run, [&](const ScreenImage& image) {
        return rowsOf(image, floorTop, 960) != rowsOf(withoutPanel, floorTop, 960);
    });
    ASSERT_FALSE(turned.empty()) << "the mouse no longer turns the camera";

    // F2 six times: each of the frame's images in turn, named on standard
    // error and in a corner, then the picture again. F12 saves what is shown.
    std::vector<ScreenImage> shownViews = {turned};
    for (const char* view : {"scene", "bright", "bloom", "depth", "shadow"}) {
        SCOPED_TRACE(view);
        ASSERT_TRUE(tapKeyUntil(run, "F2", "Showing the " + std::string(view) + " view\n")) << run.standardError();
        const ScreenImage& before = shownViews.back();
        shownViews.push_back(
            waitForSteadyPicture(run, [&](const ScreenImage& image) { return image.rgb != before.rgb; }));
        ASSERT_FALSE(shownViews.back().empty()) << "the window did not change";
        if (std::string(view) == "depth") {
            ASSERT_TRUE(tapKeyUntil(run, "F12", "Saved the picture to ")) << run.standardError();
            const std::string error = run.standardError();
            const size_t from = error.rfind("Saved the picture to ") + 21;
            EXPECT_TRUE(loadPicture(error.substr(from, error.find('\n', from) - from)).rgb == shownViews.back().rgb)
                << "F12 saved another picture than the window shows";
        }
    }
    for (size_t a = 0; a < shownViews.size(); ++a)
        for (size_t b = a + 1; b < shownViews.size(); ++b)
            EXPECT_FALSE(shownViews[a].rgb == shownViews[b].rgb) << "views " << a << " and " << b << " look alike";
    ASSERT_TRUE(tapKeyUntil(run, "F2", "Showing the picture view\n")) << run.standardError();
    EXPECT_FALSE(waitForPicture(run, [&](const ScreenImage& image) { return image.rgb == turned.rgb; }).empty())
        << "the sixth F2 did not bring the picture back";

    EXPECT_EQ(quitWithEscape(run), 0) << run.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
    EXPECT_FALSE(std::filesystem::exists(dir.file("imgui.ini"))) << "Dear ImGui wrote its settings file";
}

} // namespace
