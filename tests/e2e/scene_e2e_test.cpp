#include <chrono>
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/sanitizer_report.h"
#include "support/temp_dir.h"

namespace {

struct Region {
    int x, y, width, height;
};

double luma(const unsigned char* p)
{
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
}

double meanLuma(const ScreenImage& image, Region r)
{
    double sum = 0.0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            sum += luma(image.at(x, y));
    return sum / (double(r.width) * r.height);
}

double lumaSpread(const ScreenImage& image, Region r)
{
    const double mean = meanLuma(image, r);
    double sum = 0.0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            sum += (luma(image.at(x, y)) - mean) * (luma(image.at(x, y)) - mean);
    return std::sqrt(sum / (double(r.width) * r.height));
}

double meanAbsDifference(const ScreenImage& a, const ScreenImage& b, Region r)
{
    double sum = 0.0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            sum += std::abs(luma(a.at(x, y)) - luma(b.at(x, y)));
    return sum / (double(r.width) * r.height);
}

// Share of the region's pixels that are exactly the given grey.
double shareOfGrey(const ScreenImage& image, Region r, int grey)
{
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            const unsigned char* p = image.at(x, y);
            count += p[0] == grey && p[1] == grey && p[2] == grey;
        }
    return double(count) / (double(r.width) * r.height);
}

// Pixels of `after` brighter (sign 1) or darker (sign -1) than in `before` by
// at least `levels`.
int countShifted(const ScreenImage& before, const ScreenImage& after, Region r, int sign, double levels)
{
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            count += sign * (luma(after.at(x, y)) - luma(before.at(x, y))) >= levels;
    return count;
}

// Every picture the tests take is kept, to look at when one fails (as PPM,
// which is quick to write).
ScreenImage capture(const ProgramRun& run, const std::string& name)
{
    const std::string dir = "/tmp/zidevev-e2e-captures";
    shell("mkdir -p " + dir);
    return captureWindow(run.windowId, dir + "/" + name + ".ppm");
}

// The raw clear colour (0.4) on the window, where the composite draws nothing.
constexpr int windowClearGrey = 102;
const Region wholeWindow{0, 0, 1280, 960};
const Region lowerLeftFloor{0, 800, 360, 160}; // floor, away from the spinning crates
const Region nearFloor{0, 860, 800, 100};       // the brightest part of the first view
const Region bottomStrip{0, 800, 1280, 160}; // floor and still models only, looking down
const Region upperLeftSky{0, 0, 160, 80};

// Taps a key and takes the picture of the frames drawn after it.
ScreenImage tapAndLook(ProgramRun& run, const std::string& key)
{
    tapKey(key);
    return pictureAfterFrames(run);
}

std::string demoFlyingForward()
{
    std::ostringstream demo;
    for (int k = 1; k <= 120; ++k) {
        char line[64];
        std::snprintf(line, sizeof line, "%f %d 0 87\n", k / 30.0, 3 * k);
        demo << line;
    }
    return demo.str();
}

TEST(SceneEndToEnd, StartsLoadsEverythingAndRunsEveryFeatureWithoutGlErrors)
{
    TempDir dir;
    linkProgramData(dir.path());
    dir.write("demo.txt", demoFlyingForward());

    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--log-frames"}}, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    ASSERT_TRUE(run.waitForOutput("Model loaded, entering rendering loop\n")) << run.standardOutput();

    // The demo plays at once: the camera flies, so the picture moves on.
    const ScreenImage first = pictureAfterFrames(run, 1);
    ASSERT_FALSE(first.empty());
    const auto movedOn = [&](const ScreenImage& image) {
        return countShifted(first, image, wholeWindow, 1, 24) + countShifted(first, image, wholeWindow, -1, 24) >
               1280 * 960 / 10;
    };
    EXPECT_FALSE(waitForPicture(run, movedOn).empty());

    tapKey("F4");
    tapKey("F3");
    xdotool("click 1");
    EXPECT_TRUE(tapKeyUntil(run, "p", "Playback stopped\n"));
    EXPECT_EQ(quitWithEscape(run), 0);
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));

    const std::vector<std::string> lines = splitLines(run.standardOutput());
    std::vector<std::string> expected = {"Start program", "Enabled debug output", "Start loading shader"};
    expected.insert(expected.end(), 5, "Loading shaders");
    // The crate file is imported once for its fifteen crates.
    expected.push_back("Loading model at path: models/Crate_ByQuarnel/Crate/Crate1.obj");
    expected.push_back("Loading model at path: models/chair/chair.obj");
    expected.push_back("Loading model at path: models/floor/floor.obj");
    expected.push_back("Model loaded, entering rendering loop");
    ASSERT_GE(lines.size(), expected.size()) << run.standardOutput();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(expected.size())), expected);
    for (const std::string& line : lines)
        EXPECT_NE(line, "Type: Error") << run.standardOutput();
    EXPECT_NE(run.standardError().find("loading demo...\n"), std::string::npos);
    EXPECT_NE(run.standardError().find("Playback stopped\n"), std::string::npos) << run.standardError();
}

TEST(SceneEndToEnd, ThePictureAnswersTheUser)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--log-frames"}}, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    ASSERT_TRUE(run.waitForOutput("Model loaded, entering rendering loop\n"));

    // A scene, not a cleared window; the floor carries its texture.
    const ScreenImage start = pictureAfterFrames(run);
    capture(run, "start");
    ASSERT_EQ(start.width, 1280);
    ASSERT_EQ(start.height, 960);
    EXPECT_LT(shareOfGrey(start, wholeWindow, windowClearGrey), 0.01);
    EXPECT_GT(lumaSpread(start, wholeWindow), 15.0);
    EXPECT_GT(lumaSpread(start, lowerLeftFloor), 5.0);

    // Bloom: the glow spreads over the bright near floor; the empty sky stays.
    const auto glowingPixels = [&](const ScreenImage& image) { return countShifted(start, image, nearFloor, 1, 3); };
    const ScreenImage bloom = tapAndLook(run, "F4");
    ASSERT_GT(glowingPixels(bloom), 4000) << "bloom never showed";
    EXPECT_EQ(countShifted(start, bloom, nearFloor, -1, 3), 0);
    EXPECT_NEAR(meanLuma(bloom, upperLeftSky), meanLuma(start, upperLeftSky), 0.5);
    EXPECT_EQ(glowingPixels(tapAndLook(run, "F4")), 0);

    // Wireframe draws the scene's edges over the clear colour, tone-mapped
    // as the sky is; the composite still covers the window.
    const int sky = start.at(4, 4)[0];
    ASSERT_GT(shareOfGrey(start, upperLeftSky, sky), 0.99);
    const ScreenImage wire = tapAndLook(run, "F3");
    EXPECT_GT(shareOfGrey(wire, wholeWindow, sky), 0.9) << "wireframe never showed";
    EXPECT_LT(shareOfGrey(wire, wholeWindow, windowClearGrey), 0.01);
    EXPECT_LT(shareOfGrey(tapAndLook(run, "F3"), wholeWindow, sky), 0.7);

    // Fly forward, look down at the floor and hold still: it stays as it is...
    tapKey("w");
    xdotool("mousemove_relative -- 0 250");
    const ScreenImage moved = pictureAfterFrames(run);
    ASSERT_FALSE(moved.empty());
    capture(run, "moved");
    const ScreenImage stillMoved = pictureAfterFrames(run);
    ASSERT_FALSE(stillMoved.empty());
    EXPECT_LT(meanAbsDifference(stillMoved, moved, bottomStrip), 0.5);
    // ...until a click brings the floor's light down to the camera.
    xdotool("click 1");
    EXPECT_GT(meanAbsDifference(pictureAfterFrames(run), moved, bottomStrip), 1.5);

    EXPECT_EQ(quitWithEscape(run), 0);
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
    for (const std::string& line : splitLines(run.standardOutput()))
        EXPECT_NE(line, "Type: Error");
}

// A switch held down acts once: every frame drawn while F4 is held, and
// after, shows the glow.
TEST(SceneEndToEnd, F4HeldDownSwitchesBloomOnce)
{
    TempDir dir;
    linkProgramData(dir.path());
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--log-frames"}}, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    ASSERT_TRUE(run.waitForOutput("Model loaded, entering rendering loop\n"));
    const ScreenImage start = pictureAfterFrames(run);
    ASSERT_FALSE(start.empty());
    const auto glows = [&](const ScreenImage& image) { return countShifted(start, image, nearFloor, 1, 3) > 4000; };

    xdotool("keydown F4");
    EXPECT_TRUE(glows(pictureAfterFrames(run))) << "bloom never showed";
    const auto heldSince = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 3 || std::chrono::steady_clock::now() - heldSince < std::chrono::seconds(2); ++frame) {
        const ScreenImage held = pictureAfterFrames(run, 1);
        ASSERT_FALSE(held.empty());
        EXPECT_TRUE(glows(held)) << "frame " << frame << " with F4 still down";
    }
    xdotool("keyup F4");
    const ScreenImage released = pictureAfterFrames(run);
    ASSERT_FALSE(released.empty());
    EXPECT_TRUE(glows(released));
    EXPECT_EQ(quitWithEscape(run), 0);
}

} // namespace
