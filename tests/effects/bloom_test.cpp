/*
 * Blurs textures of known content on a live GL context and compares the float values read back
 * from the result. A fixture creates the context, the full-screen quad, the blur shader and the
 * two targets before each test, and the tests then pass a source texture through the blur and read
 * the returned texture into a vector. That returned texture is the bloom's own first target, so it
 * has to be read before the next blur writes over it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "effects/bloom.h"
#include "support/gl_context.h"
#include "texture_helpers.h"

namespace {

// createTargets is given no size, so these two must equal the size it picks by itself.
constexpr int width = 1280;
constexpr int height = 960;
constexpr int spotX = 640;
constexpr int spotY = 480;
// Representable in the half-float targets, whose largest value is 65504.
constexpr float spotValue = 1000.0f;
// The promised reach of a single bright texel's glow.
constexpr int glowRadius = 8;

class BloomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // without a context.
        ASSERT_TRUE(context.ok());
        setFullScreenPassState();
        bloom.createTargets();
    }

    // A black image with one bright texel.
    GLuint brightTexelSource() const
    {
        std::vector<float> rgb(size_t(width) * height * 3, 0.0f);
        // The cast makes the whole index size_t: (480 * 1280 + 640) * 3 = 1845120 is the spot's
        // red value.
        float* texel = &rgb[(size_t(spotY) * width + spotX) * 3];
        texel[0] = texel[1] = texel[2] = spotValue;
        return makeRgbFloatTexture(width, height, rgb);
    }

    // Members are built in this order and destroyed in reverse: the context comes first and
    // outlives the rest, and the quad already stands when the bloom takes its address.
    GlContext context;
    ScreenQuad quad;
    Shader blurShader{shaderFile("bloom.vs"), shaderFile("bloom.fs")};
    Bloom bloom{&quad};
};

// One channel is enough, since the sources blurred here hold equal red, green and blue.
float red(const std::vector<float>& rgb, int x, int y)
{
    return rgb[(size_t(y) * width + size_t(x)) * 3];
}

TEST_F(BloomTest, TargetsAreHalfFloatImagesOfTheWindowSize)
{
    // Checks the bindings createTargets leaves behind, so it must come before the loop below binds
    // other objects.
    EXPECT_EQ(GLuint(glInteger(GL_FRAMEBUFFER_BINDING)), bloom.pingPongFramebuffers[1]);
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), bloom.pingPongTextures[1]);
    EXPECT_FLOAT_EQ(bloom.inverseTexelSize.x, 1.0f / 1280.0f);
    EXPECT_FLOAT_EQ(bloom.inverseTexelSize.y, 1.0f / 960.0f);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        glBindTexture(GL_TEXTURE_2D, bloom.pingPongTextures[i]);
        // Starting from 0 makes a query that writes nothing fail the expectations below.
        GLint format = 0, textureWidth = 0, textureHeight = 0, filter = 0, wrap = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
        EXPECT_EQ(format, GL_RGB16F);
        EXPECT_EQ(textureWidth, width);
        EXPECT_EQ(textureHeight, height);
        EXPECT_EQ(filter, GL_LINEAR);
        EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, bloom.pingPongFramebuffers[i]);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_TRUE(context.errors().empty());
}

TEST_F(BloomTest, ResultIsTargetZeroAndTheSourceIsLeftAlone)
{
    const GLuint source = brightTexelSource();
    const std::vector<float> before = readRgbFloatTexture(source, width, height);

    const GLuint result = bloom.blur(blurShader, source);

    EXPECT_EQ(result, bloom.pingPongTextures[0]);
    EXPECT_NE(result, source);
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), 0);
    EXPECT_EQ(readRgbFloatTexture(source, width, height), before);
    EXPECT_TRUE(context.errors().empty());
}

TEST_F(BloomTest, OneBrightTexelSpreadsSymmetricallyAlongBothAxes)
{
    const std::vector<float> blurred = readRgbFloatTexture(bloom.blur(blurShader, brightTexelSource()), width, height);

    const float peak = red(blurred, spotX, spotY);
    ASSERT_GT(peak, 0.0f);
    // Runs two texels past the promised reach: symmetry and fading are checked out to 10, the
    // minimum brightness only out to 8.
    for (int d = 1; d <= glowRadius + 2; ++d) {
        SCOPED_TRACE(d);
        const float right = red(blurred, spotX + d, spotY);
        const float up = red(blurred, spotX, spotY + d);
        // Mirror images and the same falloff along x as along y.
        EXPECT_NEAR(red(blurred, spotX - d, spotY), right, 0.01f * peak);
        EXPECT_NEAR(red(blurred, spotX, spotY - d), up, 0.01f * peak);
        EXPECT_NEAR(up, right, 0.01f * peak);
        // The kernel skips the centre texel, which may leave the centre a
        // little below its neighbours; from there on the glow only fades.
        if (d >= 2) {
            EXPECT_LE(right, red(blurred, spotX + d - 1, spotY) + 0.001f * peak) << "fades outwards";
        }
        if (d <= glowRadius) {
            EXPECT_GE(right, 0.01f * peak) << "a visible glow reaches " << glowRadius << " texels";
        }
    }
    // Far from the spot nothing arrives.
    EXPECT_EQ(red(blurred, spotX + 40, spotY), 0.0f);
    EXPECT_EQ(red(blurred, spotX, spotY + 40), 0.0f);

    // The blur spreads light without adding or losing any.
    double total = 0.0;
    // A square of 41 x 41 texels around the spot; light carried beyond it would count as lost.
    // With 2 percent allowed, the sum must lie between 980 and 1020.
    for (int y = spotY - 20; y <= spotY + 20; ++y)
        for (int x = spotX - 20; x <= spotX + 20; ++x)
            total += red(blurred, x, y);
    EXPECT_NEAR(total, spotValue, 0.02 * spotValue);
    EXPECT_TRUE(context.errors().empty());
}

TEST_F(BloomTest, RepeatedCallsGiveTheSameImage)
{
    const GLuint source = brightTexelSource();
    // The vector keeps a copy of the pixels, which the two blurs that follow cannot change.
    const std::vector<float> first = readRgbFloatTexture(bloom.blur(blurShader, source), width, height);
    // Something else in between, so leftovers in the targets would show.
    std::vector<float> white(size_t(width) * height * 3, 1.0f);
    bloom.blur(blurShader, makeRgbFloatTexture(width, height, white));
    const std::vector<float> second = readRgbFloatTexture(bloom.blur(blurShader, source), width, height);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(context.errors().empty());
}

TEST_F(BloomTest, AFlatImageStaysFlatUpToItsEdges)
{
    // Where nothing is drawn the bloom source holds the clear colour; the
    // blur must neither darken it at the borders nor change its level.
    std::vector<float> grey(size_t(width) * height * 3, 0.4f);
    const std::vector<float> blurred = readRgbFloatTexture(bloom.blur(blurShader, makeRgbFloatTexture(width, height, grey)),
                                                           width, height);
    // The corners depend on clamping: samples past the border repeat the edge texel, where black
    // ones would pull 0.4 down. Half floats near 0.4 are about 0.00024 apart, so the tolerance
    // allows some four steps of rounding.
    for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}, {640, 480}})
        EXPECT_NEAR(red(blurred, x, y), 0.4f, 1e-3f) << x << "," << y;
}

} // namespace
