// The panels of the real program: F1 shows the figures over the picture, F6
// the settings, whose controls the free cursor works; a second press takes
// each away again. F2 shows the frame's images in turn, each named.
#include <algorithm>
#include <filesystem>
#include <functional>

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

// The lower left of the 1280 x 960 window: the floor, and beside the
// settings panel (which hangs from the top right, as tall as its lines), so
// that only the fog and the camera change it.
std::vector<unsigned char> floorBesideThePanel(const ScreenImage& image)
{
    std::vector<unsigned char> floor;
    for (int y = 600; y < 960 && y < image.height; ++y)
        floor.insert(floor.end(), image.at(0, y), image.at(640, y));
    return floor;
}

// The crates are held still, so the picture changes only when something
// changes it. Bloom is on, so that every image of the frame differs from the
// picture. Each check waits for the frames drawn after what it sent (three
// where Dear ImGui places a new panel), then takes one picture.
TEST(Panels, F1ShowsTheFiguresF6TheSettingsWhoseFieldsKeepTheirKeysEachAgainTakesItsPanelAwayAndF2TheImages)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--set", "spinSpeed=0", "--bloom", "--log-frames"}},
                   dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    const ScreenImage first = pictureAfterFrames(run);
    const std::vector<unsigned char> fog = cornerOf(first);
    ASSERT_FALSE(fog.empty());
    ASSERT_EQ(countPixels(fog, dark), 0u);

    tapKey("F1");
    const std::vector<unsigned char> shown = cornerOf(pictureAfterFrames(run, 3));
    // A dark box over most of the corner, with light letters in it.
    const size_t pixels = size_t(cornerWidth) * cornerHeight;
    EXPECT_GT(countPixels(shown, dark), pixels / 2);
    EXPECT_GT(countPixels(shown, white), pixels / 50);
    EXPECT_EQ(countPixels(fog, white), 0u);
    tapKey("F1");
    EXPECT_EQ(cornerOf(pictureAfterFrames(run)), fog) << "F1 again did not take the figures away";

    // The settings panel in the top-right corner, its title bar above a
    // slider for each value: fogStart's first, fogEnd's second. A click on
    // fogEnd's sets the fog's end nearer, which the floor below shows.
    tapKey("F6");
    const ScreenImage withPanel = pictureAfterFrames(run, 3);
    ASSERT_GT(countPixels(rowsOf(withPanel, 0, 60), titleBlue), 1000u) << "F6 showed no settings panel";
    EXPECT_EQ(floorBesideThePanel(withPanel), floorBesideThePanel(first));
    xdotool("mousemove --window " + run.windowId + " 700 101 click 1");
    const ScreenImage nearerFog = pictureAfterFrames(run);
    EXPECT_NE(floorBesideThePanel(nearerFog), floorBesideThePanel(first)) << "a click on the fog's slider changed nothing";

    // Ctrl+click on fogStart's slider opens its field. What is typed there
    // is the field's: Left Ctrl flies nothing, R records nothing, and Esc
    // cancels the edit, leaving the fog as it was, instead of quitting.
    xdotool("mousemove --window " + run.windowId + " 700 65 keydown ctrl click 1 keyup ctrl");
    ASSERT_TRUE(run.waitForFrames(3));
    tapKey("r");
    ASSERT_TRUE(run.waitForFrames());
    tapKey("Escape");
    const ScreenImage edited = pictureAfterFrames(run, 3);
    ASSERT_TRUE(run.running()) << "Esc in the field quit the program";
    EXPECT_EQ(run.standardError().find("recording..."), std::string::npos) << "R in the field started a recording";
    EXPECT_EQ(floorBesideThePanel(edited), floorBesideThePanel(nearerFog)) << "the edit moved the fog or the camera";

    // F6 again: the panel goes, the fog stays where the slider left it, and
    // the captured cursor's very first motion turns the camera.
    tapKey("F6");
    const ScreenImage withoutPanel = pictureAfterFrames(run);
    ASSERT_EQ(countPixels(rowsOf(withoutPanel, 0, 60), titleBlue), 0u) << "F6 again did not take the settings panel away";
    EXPECT_EQ(floorBesideThePanel(withoutPanel), floorBesideThePanel(nearerFog));
    xdotool("mousemove_relative -- 40 0");
    const ScreenImage turned = pictureAfterFrames(run);
    ASSERT_NE(floorBesideThePanel(turned), floorBesideThePanel(withoutPanel)) << "the mouse no longer turns the camera";

    // F2 six times: each of the frame's images in turn, named on standard
    // error and in a corner, then the picture again. F12 saves what is shown.
    std::vector<ScreenImage> shownViews = {turned};
    for (const char* view : {"scene", "bright", "bloom", "depth", "shadow"}) {
        SCOPED_TRACE(view);
        ASSERT_TRUE(tapKeyUntil(run, "F2", "Showing the " + std::string(view) + " view\n")) << run.standardError();
        shownViews.push_back(pictureAfterFrames(run, 3));
        ASSERT_FALSE(shownViews.back().empty());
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
    EXPECT_TRUE(pictureAfterFrames(run, 3).rgb == turned.rgb) << "the sixth F2 did not bring the picture back";

    EXPECT_EQ(quitWithEscape(run), 0) << run.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
    EXPECT_FALSE(std::filesystem::exists(dir.file("imgui.ini"))) << "Dear ImGui wrote its settings file";
}

} // namespace
