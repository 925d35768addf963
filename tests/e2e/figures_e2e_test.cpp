// F1 in the real program: the figures panel appears over the picture, and a
// second F1 takes it away again.
#include <algorithm>
#include <chrono>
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

TEST(FiguresPanel, F1ShowsThePanelOverThePictureAndF1AgainTakesItAway)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    ASSERT_TRUE(run.waitForOutput("Model loaded, entering rendering loop\n"));
    ASSERT_TRUE(windowShowsAPicture(run));
    const std::vector<unsigned char> fog = cornerOf(captureWindow(run.windowId));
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
    EXPECT_EQ(hidden, fog);

    EXPECT_EQ(quitWithEscape(run), 0) << run.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
}

} // namespace
