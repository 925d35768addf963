// The program's first view, drawn by the real scene on the real driver at a
// fixed frame step, with bloom off and then on: the bright parts must gain a
// glow a person sees, and the fog and the background must not change at all.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include <gtest/gtest.h>

#include "app_on_a_window.h"

namespace {

// The frames drawn before the view is taken, as the program's first frames.
constexpr int framesBeforeTheView = 3;
constexpr float frameStep = 1.0f / 60.0f;
// How far the bloom's ten blur passes spread a texel, with a margin.
constexpr int blurReach = 12;
constexpr int pixelCount = windowWidth * windowHeight;

double luma(const unsigned char* p)
{
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
}

std::vector<float> textureRgb(GLuint texture)
{
    std::vector<float> texels(size_t(pixelCount) * 3);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, texels.data());
    return texels;
}

bool near(const float* texel, glm::vec3 colour)
{
    return std::abs(texel[0] - colour.r) < 1e-3f && std::abs(texel[1] - colour.g) < 1e-3f &&
           std::abs(texel[2] - colour.b) < 1e-3f;
}

// Whether any of `count` values from `first`, `stride` apart, is marked
// within `reach` of each: a running count over a sliding window, so the
// whole image takes two linear sweeps.
void spreadAlong(const std::vector<bool>& marked, std::vector<bool>& result, size_t first, size_t stride,
                 int count, int reach)
{
    std::vector<int> before(size_t(count) + 1, 0); // marked values before each index
    for (int k = 0; k < count; ++k)
        before[size_t(k) + 1] = before[size_t(k)] + (marked[first + size_t(k) * stride] ? 1 : 0);
    for (int k = 0; k < count; ++k) {
        const int from = std::max(0, k - reach), to = std::min(count, k + reach + 1);
        result[first + size_t(k) * stride] = before[size_t(to)] > before[size_t(from)];
    }
}

// Marks every pixel within `reach` (a square) of a marked one.
std::vector<bool> spread(const std::vector<bool>& marked, int reach)
{
    std::vector<bool> across(marked.size()), result(marked.size());
    for (int y = 0; y < windowHeight; ++y)
        spreadAlong(marked, across, size_t(y) * windowWidth, 1, windowWidth, reach);
    for (int x = 0; x < windowWidth; ++x)
        spreadAlong(across, result, size_t(x), windowWidth, windowHeight, reach);
    return result;
}

// The picture's rows in the order of GL's textures, bottom row first.
std::vector<unsigned char> bottomRowFirst(const std::vector<unsigned char>& topRowFirst)
{
    const size_t row = size_t(windowWidth) * 3;
    std::vector<unsigned char> turned(topRowFirst.size());
    for (size_t y = 0; y < size_t(windowHeight); ++y)
        std::copy_n(&topRowFirst[y * row], row, &turned[(size_t(windowHeight) - 1 - y) * row]);
    return turned;
}

class FirstViewTest : public AppOnAWindow {
protected:
    void SetUp() override
    {
        AppOnAWindow::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (int i = 0; i < framesBeforeTheView; ++i)
            frame(frameStep);
        // A frame step of 0 keeps the spinning crates where they are, so
        // both pictures show the same moment.
        bloomOff = bottomRowFirst(framePicture());
        bloomOn = bottomRowFirst(framePicture(0.0f, tap(GLFW_KEY_F4)));
        sceneImage = textureRgb(scene().hdr.hdrColorTextures[0]);
        brightImage = textureRgb(scene().hdr.hdrColorTextures[1]);
    }

    std::vector<unsigned char> bloomOff, bloomOn; // RGB, bottom row first
    std::vector<float> sceneImage, brightImage;   // the HDR targets, RGB
};

TEST_F(FirstViewTest, BloomGivesTheBrightPartsAGlowAPersonSees)
{
    int brighter = 0;
    int darker = 0;
    for (int i = 0; i < pixelCount; ++i) {
        const double rise = luma(&bloomOn[size_t(i) * 3]) - luma(&bloomOff[size_t(i) * 3]);
        brighter += rise >= 8.0;
        darker += rise < -0.5;
    }
    std::cout << "bloom raises " << brighter << " pixels (" << 100.0 * brighter / pixelCount
              << " %) by 8 or more levels" << std::endl;
    EXPECT_GE(brighter, pixelCount / 100);
    EXPECT_EQ(darker, 0) << "the glow only adds light";

    // The glow comes from light well above what the screen shows.
    float brightest = 0.0f;
    for (float channel : sceneImage)
        brightest = std::max(brightest, channel);
    EXPECT_GT(brightest, 2.0f);
}

TEST_F(FirstViewTest, FogAndBackgroundAreTheSameWithBloomOnAndOff)
{
    // Pixels that show only the fog colour (the background, or floor beyond
    // the fog's end), with nothing glowing within the blur's reach.
    std::vector<bool> glowing(static_cast<size_t>(pixelCount));
    for (int i = 0; i < pixelCount; ++i)
        glowing[size_t(i)] = !near(&brightImage[size_t(i) * 3], backgroundColor);
    const std::vector<bool> nearGlow = spread(glowing, blurReach);

    int fogged = 0;
    int changed = 0;
    for (int i = 0; i < pixelCount; ++i) {
        if (nearGlow[size_t(i)] || !near(&sceneImage[size_t(i) * 3], backgroundColor))
            continue;
        ++fogged;
        for (int c = 0; c < 3; ++c)
            changed += bloomOn[size_t(i) * 3 + size_t(c)] != bloomOff[size_t(i) * 3 + size_t(c)];
    }
    EXPECT_GT(fogged, pixelCount / 4) << "the first view is mostly fog and background";
    EXPECT_EQ(changed, 0) << "of " << fogged << " fog and background pixels";
}

} // namespace
