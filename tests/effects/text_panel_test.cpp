// The text panel: its triangles from the text, and its drawing over a frame
// on the real driver, in fill mode and with the frame's state left as it was.
#include <algorithm>

#include <gtest/gtest.h>

#include "effects/text_panel.h"
#include "support/gl_context.h"
#include "texture_helpers.h"

namespace {

struct Bounds {
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
};

Bounds boundsOf(std::vector<glm::vec2>::const_iterator begin, std::vector<glm::vec2>::const_iterator end)
{
    Bounds bounds;
    for (auto it = begin; it != end; ++it) {
        bounds.low = glm::min(bounds.low, *it);
        bounds.high = glm::max(bounds.high, *it);
    }
    return bounds;
}

TEST(PanelTriangles, TheBoxComesFirstAndHoldsEveryLetterOfEveryLine)
{
    const std::vector<glm::vec2> one = panelTriangles("frames/s 7.5", 1.0f);
    const std::vector<glm::vec2> two = panelTriangles("frames/s 7.5\nframe 133.3 ms", 1.0f);
    for (const std::vector<glm::vec2>* triangles : {&one, &two}) {
        ASSERT_GT(triangles->size(), size_t(panelBoxVertexCount));
        EXPECT_EQ(triangles->size() % 6, 0u); // two triangles a quad
        const Bounds box = boundsOf(triangles->begin(), triangles->begin() + panelBoxVertexCount);
        const Bounds letters = boundsOf(triangles->begin() + panelBoxVertexCount, triangles->end());
        EXPECT_EQ(box.low, glm::vec2(4.0f)); // off the corner
        EXPECT_LT(box.low.x, letters.low.x);
        EXPECT_LT(box.low.y, letters.low.y);
        EXPECT_GT(box.high.x, letters.high.x);
        EXPECT_GT(box.high.y, letters.high.y);
    }
    // The second line adds letters below the first, and the box grows down to them.
    EXPECT_GT(two.size(), one.size());
    EXPECT_GT(boundsOf(two.begin(), two.begin() + 6).high.y, boundsOf(one.begin(), one.begin() + 6).high.y + 8.0f);
    // Other figures, other letters.
    EXPECT_NE(panelTriangles("frames/s 7.5", 1.0f), panelTriangles("frames/s 8.5", 1.0f));
}

TEST(PanelTriangles, ScaleEnlargesTheWholePanelFromTheCorner)
{
    const std::vector<glm::vec2> small = panelTriangles("scene pass 80.0 ms GPU", 1.0f);
    const std::vector<glm::vec2> large = panelTriangles("scene pass 80.0 ms GPU", 2.5f);
    ASSERT_EQ(small.size(), large.size());
    for (size_t i = 0; i < small.size(); ++i)
        EXPECT_EQ(large[i], small[i] * 2.5f) << i;
}

constexpr int width = 320;
constexpr int height = 240;

class TextPanelDraw : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gl.ok()); }

    GlContext gl{width, height, /*visible=*/true};
    TextPanel panel{Shader(shaderFile("figures.vert"), shaderFile("figures.frag"))};
};

// Pixels counted from the top-left corner, as the panel is laid out.
const unsigned char* pixelAt(const std::vector<unsigned char>& pixels, int x, int yFromTop)
{
    return &pixels[(size_t(height - 1 - yFromTop) * width + size_t(x)) * 4];
}

TEST_F(TextPanelDraw, DrawsAFilledDarkBoxWithLightLettersEvenInWireframeModeAndRestoresTheState)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.75f, 0.75f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The frame's state as a pass may leave it: wireframe on, another viewport.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glViewport(3, 5, 40, 30);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    const std::string text = "frames/s 7.5\nbloom on";
    panel.draw(text, width, height, 2.0f);

    const std::vector<unsigned char> pixels = readPixelsRgba(0, 0, width, height);
    const std::vector<glm::vec2> triangles = panelTriangles(text, 2.0f);
    const Bounds box = boundsOf(triangles.begin(), triangles.begin() + panelBoxVertexCount);
    int dark = 0;
    int light = 0;
    int inside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int red = pixelAt(pixels, x, y)[0];
            const bool inBox = x >= box.low.x && x < box.high.x && y >= box.low.y && y < box.high.y;
            if (!inBox) {
                ASSERT_EQ(red, 191) << x << "," << y; // the frame as it was
                continue;
            }
            ++inside;
            dark += red < 100;
            light += red == 255;
        }
    // Filled: most of the box is the darkened frame, not just its edges.
    EXPECT_GT(dark, inside * 6 / 10);
    EXPECT_GT(light, 100);

    GLint polygonMode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_LINE);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{3, 5, 40, 30}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(TextPanelDraw, NothingIsDrawnIntoAFramebufferWithoutPixelsOrWithoutAProgram)
{
    testing::internal::CaptureStdout();
    const TextPanel withoutProgram(Shader(shaderFile("missing.vert"), shaderFile("figures.frag")));
    testing::internal::GetCapturedStdout();
    glClearColor(0.75f, 0.75f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    panel.draw("frames/s 7.5", 0, height, 2.0f);
    panel.draw("frames/s 7.5", width, 0, 2.0f);
    withoutProgram.draw("frames/s 7.5", width, height, 2.0f);
    const std::vector<unsigned char> pixels = readPixelsRgba(0, 0, width, height);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](unsigned char c) { return c == 191 || c == 255; }));
    EXPECT_TRUE(gl.errors().empty());
}

} // namespace
