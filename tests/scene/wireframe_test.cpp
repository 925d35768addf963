// Wireframe shows the scene's triangles as their edges over the clear
// colour, drawn by the real scene: the edges of the crate nearest the eye
// are lines, its faces between them the background, whether the polygon
// mode draws them or the meshes' edge lines (a browser without
// WEBGL_polygon_mode). Only the scene pass draws lines: the shadow map and
// the bloom's blur stay filled.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "app_on_a_window.h"
#include "assets/vertex.h"

namespace {

struct ScreenPoint {
    float x; // pixels from the left
    float y; // pixels from the top
    float depth;
};

class WireframeTest : public AppOnAWindow {
protected:
    // The picture of a frame with the crates still, wireframe on or off.
    std::vector<unsigned char> pictureWith(bool wireframe)
    {
        std::vector<InputEvent> keys;
        if (app->settings().wireframe != wireframe)
            keys = tap(GLFW_KEY_F3);
        return framePicture(0.0f, keys);
    }

    void expectEdgesOfTheNearestCrate();

    ScreenPoint onScreen(const glm::mat4& model, glm::vec3 position) const
    {
        const glm::vec4 clip = scene().projection * camera().viewMatrix() * model * glm::vec4(position, 1.0f);
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        return {(ndc.x * 0.5f + 0.5f) * windowWidth, (0.5f - ndc.y * 0.5f) * windowHeight, ndc.z};
    }

    static const unsigned char* at(const std::vector<unsigned char>& rgb, int x, int y)
    {
        return &rgb[(size_t(y) * windowWidth + size_t(x)) * 3];
    }

    static bool like(const unsigned char* a, const unsigned char* b)
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a[c]) - int(b[c])) > 6)
                return false;
        return true;
    }

    // Whether any pixel within a pixel of (x, y) differs from `background`.
    static bool lineNear(const std::vector<unsigned char>& rgb, float x, float y, const unsigned char* background)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!like(at(rgb, int(x) + dx, int(y) + dy), background))
                    return true;
        return false;
    }
};

// Each front-facing triangle of the nearest crate: the middles of its edges
// lie on lines, its middle on the background; filled, its middle is wood.
// The edge lines draw the back faces' edges too, which the polygon mode
// culls; a few cross the front faces' middles.
TEST_F(WireframeTest, TheCratesEdgesAreLinesWithTheClearColourBetweenThem)
{
    for (const bool edgeLines : {false, true}) {
        SCOPED_TRACE(edgeLines ? "edge lines" : "polygon mode");
        AppHost host;
        host.wireframeFromEdgeLines = edgeLines;
        makeApp({}, host);
        expectEdgesOfTheNearestCrate();
    }
}

// The two ways draw the same lines where the front faces are, and the edge
// lines more: the back faces' edges, the polygon mode's culled ones.
// Measured: of the polygon mode's 14,211 pixels of lines in the first view,
// every one is within a pixel of an edge line; the edge lines add 7,307.
TEST_F(WireframeTest, EdgeLinesDrawThePolygonModesLinesAndTheBackFacesEdges)
{
    const std::vector<unsigned char> polygonMode = pictureWith(true);
    AppHost host;
    host.wireframeFromEdgeLines = true;
    makeApp({}, host);
    const std::vector<unsigned char> edgeLines = pictureWith(true);
    const unsigned char* background = at(polygonMode, 4, 4);
    size_t polygonModeLines = 0, alsoEdgeLines = 0, edgeLinesOnly = 0;
    for (int y = 1; y + 1 < windowHeight; ++y)
        for (int x = 1; x + 1 < windowWidth; ++x) {
            if (like(at(polygonMode, x, y), background))
                edgeLinesOnly += like(at(edgeLines, x, y), background) ? 0 : 1;
            else {
                ++polygonModeLines;
                alsoEdgeLines += lineNear(edgeLines, float(x), float(y), background) ? 1 : 0;
            }
        }
    std::printf("wireframe: %zu pixels of the polygon mode's lines, %zu of them by edge lines within a pixel; "
                "%zu pixels of lines the edge lines add\n",
                polygonModeLines, alsoEdgeLines, edgeLinesOnly);
    EXPECT_GE(alsoEdgeLines, polygonModeLines * 99 / 100);
    EXPECT_GE(edgeLinesOnly, polygonModeLines / 4) << "the back faces' edges are missing";
    EXPECT_LE(edgeLinesOnly, polygonModeLines * 3 / 4);
}

void WireframeTest::expectEdgesOfTheNearestCrate()
{
    const std::vector<unsigned char> filled = pictureWith(false);
    const std::vector<unsigned char> edges = pictureWith(true);
    // The top-left corner is sky in both: the clear colour, tone-mapped.
    const unsigned char* background = at(edges, 4, 4);
    ASSERT_TRUE(like(at(filled, 4, 4), background));

    const Model& crate = *scene().models.staticCrates.front(); // at (1, -1.5, -3), nearest the eye
    int triangles = 0, edgesOnLines = 0, middlesOnBackground = 0, middlesOnWood = 0;
    for (const auto& mesh : crate.meshes)
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            ScreenPoint corner[3];
            for (int k = 0; k < 3; ++k)
                corner[k] = onScreen(crate.modelMatrix, mesh->vertices[mesh->indices[i + size_t(k)]].position);
            // Counter-clockwise on the screen (y down: clockwise in these numbers) faces the eye.
            const float area = (corner[1].x - corner[0].x) * (corner[2].y - corner[0].y) -
                               (corner[2].x - corner[0].x) * (corner[1].y - corner[0].y);
            if (area > -2000.0f) // back-facing, or too small to leave room between the lines
                continue;
            ++triangles;
            for (int k = 0; k < 3; ++k) {
                const ScreenPoint& a = corner[k];
                const ScreenPoint& b = corner[(k + 1) % 3];
                edgesOnLines += lineNear(edges, (a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, background) ? 1 : 0;
            }
            // A third of the way from the middle to a corner: off the quad's diagonal.
            const float middleX = (corner[0].x + corner[1].x + corner[2].x) / 3.0f;
            const float middleY = (corner[0].y + corner[1].y + corner[2].y) / 3.0f;
            const float x = middleX + (corner[0].x - middleX) / 3.0f;
            const float y = middleY + (corner[0].y - middleY) / 3.0f;
            middlesOnBackground += lineNear(edges, x, y, background) ? 0 : 1;
            middlesOnWood += like(at(filled, int(x), int(y)), background) ? 0 : 1;
        }
    ASSERT_GE(triangles, 4) << "the crate shows too little of itself";
    EXPECT_GE(edgesOnLines, triangles * 3 * 9 / 10) << "of " << triangles * 3 << " edges";
    EXPECT_GE(middlesOnBackground, triangles * 9 / 10) << "of " << triangles;
    EXPECT_EQ(middlesOnWood, triangles) << "the filled crate is not wood";
}

// The shadow pass draws filled: the map is the same with wireframe on; and
// so does the bloom's blur.
TEST_F(WireframeTest, ShadowsAndTheBloomStayFilled)
{
    const auto depths = [this] {
        std::vector<float> values(size_t(shadowMapSize) * shadowMapSize);
        glBindTexture(GL_TEXTURE_2D, scene().shadowMap.depthTexture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, values.data());
        return values;
    };
    pictureWith(false);
    const std::vector<float> filledShadow = depths();
    pictureWith(true);
    EXPECT_TRUE(depths() == filledShadow) << "the shadow map was drawn as lines";

    // The blur of the frame just drawn, made fresh by its first frame with
    // bloom, is the same as the blur of the same bright part drawn filled.
    frame(0.0f, tap(GLFW_KEY_F4));
    const auto blurred = [this] {
        const TargetSize size = scene().targetSize;
        std::vector<float> rgb(size_t(size.width) * size_t(size.height) * 3);
        glBindTexture(GL_TEXTURE_2D, scene().bloom.pingPongTextures[0]);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, rgb.data());
        return rgb;
    };
    const std::vector<float> inTheFrame = blurred();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glViewport(0, 0, scene().targetSize.width, scene().targetSize.height);
    scene().blurBrightPart();
    EXPECT_TRUE(blurred() == inTheFrame) << "the blur's passes drew lines";
}

} // namespace
