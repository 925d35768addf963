#include <cstdlib>

#include <gtest/gtest.h>

#include "effects/bloom.h"
#include "settings/settings.h"
#include "support/gl_context.h"
#include "texture_helpers.h"

namespace {

constexpr int pictureWidth = 1280;
constexpr int pictureHeight = 960;
constexpr float clearGrey = 0.4f;

// Draws the composite onto the window, as the frame does, and reads back the
// whole window (bottom row first, RGBA8).
class CompositeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.ok());
        setFullScreenPassState();
        composite.activate();
        composite.setUniformInt("scene", 0);
        composite.setUniformInt("bloomTexture", 1);
        // The program's own look.
        composite.setUniformFloat("exposure", Settings{}.exposure);
        composite.setUniformFloat("bloomStrength", Settings{}.bloomStrength);
    }

    std::vector<unsigned char> show(GLuint scene, GLuint bloomImage, bool bloomEnabled)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        composite.activate();
        composite.setUniformBool("bloomEnabled", bloomEnabled);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, bloomImage);
        quad.draw();
        return readPixelsRgba(0, 0, pictureWidth, pictureHeight);
    }

    static GLuint flatImage(float value)
    {
        return makeRgbFloatTexture(pictureWidth, pictureHeight,
                                   std::vector<float>(size_t(pictureWidth) * pictureHeight * 3, value));
    }

    GlContext context{pictureWidth, pictureHeight, /*visible=*/true};
    ScreenQuad quad;
    Shader composite{shaderFile("texture.vert"), shaderFile("texture.frag")};
};

int channel(const std::vector<unsigned char>& pixels, int x, int y, int c)
{
    return pixels[(size_t(y) * pictureWidth + size_t(x)) * 4 + size_t(c)];
}

TEST_F(CompositeTest, WithBloomOffShowsTheToneMappedSceneAndIgnoresTheBloomImage)
{
    // Vertical bands of HDR values in red and green (blue stays 0), and the
    // display value the filmic curve and gamma 2.2 give for each.
    struct Band {
        float hdr;
        int display;
    };
    const Band bands[] = {{0.0f, 0},   {0.05f, 62},    {0.4f, 193}, {1.0f, 231},
                          {4.0f, 252}, {1000.0f, 255}, {-1.0f, 0},  {60000.0f, 255}};
    const int bandWidth = pictureWidth / 8;
    std::vector<float> rgb(size_t(pictureWidth) * pictureHeight * 3, 0.0f);
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) {
            float* texel = &rgb[(size_t(y) * pictureWidth + size_t(x)) * 3];
            texel[0] = texel[1] = bands[x / bandWidth].hdr;
        }
    const GLuint scene = makeRgbFloatTexture(pictureWidth, pictureHeight, rgb);

    // A blinding bloom image must not matter while bloom is off.
    for (GLuint bloomImage : {scene, flatImage(1000.0f)}) {
        const std::vector<unsigned char> pixels = show(scene, bloomImage, false);
        for (int band = 0; band < 8; ++band) {
            const int x = band * bandWidth + bandWidth / 2;
            SCOPED_TRACE(bands[band].hdr);
            for (int y : {0, pictureHeight / 2, pictureHeight - 1}) {
                EXPECT_NEAR(channel(pixels, x, y, 0), bands[band].display, 1);
                EXPECT_NEAR(channel(pixels, x, y, 1), bands[band].display, 1);
                EXPECT_EQ(channel(pixels, x, y, 2), 0);
            }
        }
    }
    EXPECT_TRUE(context.errors().empty());
}

TEST_F(CompositeTest, WithBloomOnABrightSpotGlowsAndTheRestStays)
{
    constexpr int spotColumn = 640;
    constexpr int spotRow = 480;
    // The scene: clear grey with a bright 3 x 3 spot; the bloom source holds
    // the spot's part above the threshold on top of the clear grey, as the
    // scene programs write it.
    std::vector<float> scene(size_t(pictureWidth) * pictureHeight * 3, clearGrey);
    std::vector<float> bright(size_t(pictureWidth) * pictureHeight * 3, clearGrey);
    for (int y = spotRow - 1; y <= spotRow + 1; ++y)
        for (int x = spotColumn - 1; x <= spotColumn + 1; ++x)
            for (int c = 0; c < 3; ++c) {
                scene[(size_t(y) * pictureWidth + size_t(x)) * 3 + size_t(c)] = 20.0f;
                bright[(size_t(y) * pictureWidth + size_t(x)) * 3 + size_t(c)] = clearGrey + 19.0f;
            }
    const GLuint sceneImage = makeRgbFloatTexture(pictureWidth, pictureHeight, scene);
    const GLuint brightImage = makeRgbFloatTexture(pictureWidth, pictureHeight, bright);
    const Shader blurShader(shaderFile("bloom.vs"), shaderFile("bloom.fs"));
    Bloom bloom(&quad);
    bloom.createTargets();

    const std::vector<unsigned char> off = show(sceneImage, sceneImage, false);
    const std::vector<unsigned char> on = show(sceneImage, bloom.blur(blurShader, brightImage), true);

    // Out to 8 texels from the spot's centre, along the axes and diagonally.
    for (int d : {3, 5, 8}) {
        SCOPED_TRACE(d);
        for (const auto& [x, y] :
             {std::pair{spotColumn + d, spotRow}, {spotColumn - d, spotRow}, {spotColumn, spotRow + d},
              {spotColumn, spotRow - d}, {spotColumn + d * 2 / 3, spotRow - d * 2 / 3}})
            EXPECT_GT(channel(on, x, y, 0), channel(off, x, y, 0) + 1) << x << "," << y;
    }
    int changed = 0;
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            if (std::abs(x - spotColumn) > 12 || std::abs(y - spotRow) > 12)
                for (int c = 0; c < 3; ++c)
                    changed += std::abs(channel(on, x, y, c) - channel(off, x, y, c)) > 1 ? 1 : 0;
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(context.errors().empty());
}

TEST_F(CompositeTest, ABloomSourceAtTheClearLevelOrBelowAddsNothing)
{
    // Empty areas hold the clear colour in the bloom source, and so does
    // everything drawn without a glow: that level, and anything under it, is no glow.
    const GLuint grey = flatImage(clearGrey);
    for (GLuint bloomImage : {grey, flatImage(0.0f)}) {
        const std::vector<unsigned char> off = show(grey, grey, false);
        const std::vector<unsigned char> on = show(grey, bloomImage, true);
        for (const auto& [x, y] : {std::pair{0, 0}, {640, 480}, {pictureWidth - 1, pictureHeight - 1}})
            EXPECT_EQ(channel(on, x, y, 0), channel(off, x, y, 0)) << x << "," << y;
    }
    EXPECT_TRUE(context.errors().empty());
}

} // namespace
