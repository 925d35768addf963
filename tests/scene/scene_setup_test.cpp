/*
 * Checks what start-up and the frames after it leave in the scene: model matrices, the shared
 * crate import, bloom and HDR target sizes, the render scale in use, uniforms, and a crate's
 * shadow in the finished picture. The placement and uniform tests only inspect state, while the
 * others drive frames through the fixture and compare values taken before and after a change, so
 * the order of their calls matters. Expected positions, sizes and colours are written out here, so
 * a deliberate change of layout, lens or light has to be repeated in these tables.
 */
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "app_on_a_window.h"

namespace {

// The real start-up on a real window, run from the repository root.
using SceneSetupTest = AppOnAWindow;

// The product is translate * scale * rotate, so a vertex is turned first, then halved, then moved.
// The position itself is therefore not scaled.
glm::mat4 crateMatrix(glm::vec3 position, int i)
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::scale(m, glm::vec3(0.5f));
    return glm::rotate(m, 180.0f * float(i), glm::vec3(0.0f, 1.0f, 0.0f));
}

// glm indexes by column first, so [3][1] is the y translation. The caller's SCOPED_TRACE tells
// which crate a failing element belongs to.
void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << "[" << c << "][" << r << "]";
}

TEST_F(SceneSetupTest, CratesStandInThreeRowsWithOddOnesSpinning)
{
    struct Crate {
        int row, i;
        glm::vec3 position;
    };
    // Entries are compared by index, so they must stand in the order the scene stores its crates.
    // `i` also feeds the expected rotation, while `row` only labels failures.
    const Crate spinning[] = {{1, 1, {2, -1, -4}},   {1, 3, {4, 0, -6}},    {2, 1, {0, 3, -6.5f}},
                              {2, 3, {3, 7, -9.5f}}, {3, 1, {-5, 1, -3.5f}}, {3, 3, {-8, 3, -4.5f}}};
    const Crate still[] = {{1, 0, {1, -1.5f, -3}}, {1, 2, {3, -0.5f, -5}},  {1, 4, {5, 0.5f, -7}},
                           {2, 0, {-1.5f, 1, -5}}, {2, 2, {1.5f, 5, -8}},   {2, 4, {4.5f, 9, -11}},
                           {3, 0, {-3.5f, 0, -3}}, {3, 2, {-6.5f, 2, -4}}, {3, 4, {-9.5f, 4, -5}}};
    // These have to be ASSERTs: with a shorter list the loops below would index past its end.
    ASSERT_EQ(scene().models.spinningCrates.size(), std::size(spinning));
    ASSERT_EQ(scene().models.staticCrates.size(), std::size(still));
    for (size_t k = 0; k < std::size(spinning); ++k) {
        SCOPED_TRACE(testing::Message() << "spinning row " << spinning[k].row << " i " << spinning[k].i);
        expectMatrixNear(scene().models.spinningCrates[k]->modelMatrix, crateMatrix(spinning[k].position, spinning[k].i));
    }
    for (size_t k = 0; k < std::size(still); ++k) {
        SCOPED_TRACE(testing::Message() << "static row " << still[k].row << " i " << still[k].i);
        expectMatrixNear(scene().models.staticCrates[k]->modelMatrix, crateMatrix(still[k].position, still[k].i));
    }
}

TEST_F(SceneSetupTest, TheFifteenCratesShareOneImportOfTheCrateFile)
{
    // A copy, so appending the static crates leaves the scene's own list as it was.
    std::vector<Model*> crates = scene().models.spinningCrates;
    crates.insert(crates.end(), scene().models.staticCrates.begin(), scene().models.staticCrates.end());
    ASSERT_EQ(crates.size(), 15u);
    for (const Model* crate : crates) {
        EXPECT_EQ(crate->file, crates[0]->file);
        EXPECT_EQ(crate->meshes.size(), 1u);
    }
    // The vector holds plain Model pointers and adds no owners, so the count is exactly one per
    // crate, 6 spinning plus 9 static. Anything else keeping a reference to the file would raise
    // it.
    EXPECT_EQ(crates[0]->file.use_count(), 15);
    EXPECT_NE(scene().models.chairModel->file, crates[0]->file);
    EXPECT_NE(scene().models.floorModel->file, scene().models.chairModel->file);
}

// The bloom's targets are made by the first frame that blurs, at the size
// of the scene's targets, and follow the render scale from then on.
TEST_F(SceneSetupTest, OnlyAFrameWithBloomMakesTheBloomTargetsAtTheScenesSize)
{
    const auto textureSize = [](GLuint texture) {
        GLint size[2] = {0, 0};
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size[0]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size[1]);
        return std::pair<int, int>(size[0], size[1]);
    };
    Settings half;
    half.renderScale = {false, 0.5f};
    makeApp(half, windowHost());
    // Fetched after makeApp so that it refers to the half-scale app's scene. The checks below keep
    // reading through it as frames change the targets.
    const Bloom& bloom = scene().bloom;
    // GL never hands out 0 as a generated name, so 0 here means not made yet.
    EXPECT_EQ(bloom.pingPongFramebuffers[0], 0u);
    frame(1.0f / 60.0f);
    EXPECT_EQ(bloom.pingPongFramebuffers[0], 0u);
    EXPECT_EQ(textureSize(scene().hdr.hdrColorTextures[0]), std::pair(640, 480));
    frame(1.0f / 60.0f, tap(GLFW_KEY_F4));
    for (int i = 0; i < 2; ++i) {
        // Must stop on 0: binding 0 selects the window's own framebuffer, and the completeness
        // check would then say nothing about the bloom.
        ASSERT_NE(bloom.pingPongFramebuffers[i], 0u);
        glBindFramebuffer(GL_FRAMEBUFFER, bloom.pingPongFramebuffers[i]);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        EXPECT_EQ(textureSize(bloom.pingPongTextures[i]), std::pair(640, 480));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(bloom.inverseTexelSize, glm::vec2(1.0f / 640.0f, 1.0f / 480.0f));
    // The name is kept across the change of scale: the textures must grow to 1280 x 960 while the
    // framebuffer stays the same object.
    const GLuint made = bloom.pingPongFramebuffers[0];
    setThroughThePanel("renderScale", "1");
    EXPECT_EQ(bloom.pingPongFramebuffers[0], made) << "made once";
    EXPECT_EQ(textureSize(bloom.pingPongTextures[0]), std::pair(1280, 960));
    EXPECT_EQ(textureSize(scene().hdr.hdrColorTextures[2]), std::pair(1280, 960));
}

// A frame at a fixed step (a picture or a video) is drawn whole, even
// while an automatic scale is down for the slow frames before it, and its
// step, which says nothing of how long it took, leaves that scale alone.
TEST_F(SceneSetupTest, AFixedStepFrameIsDrawnWholeWhateverTheAutomaticScaleSays)
{
    Settings automatic;
    automatic.renderScale = {true, 1.0f};
    makeApp(automatic);
    // Frames of 0.2 s against a target of 33 ms.
    for (int i = 0; i < 4; ++i)
        frame(0.2f);
    const float governed = app->scaleInUse();
    // Unless the slow frames really lowered the scale, the comparisons below would prove nothing.
    ASSERT_LT(governed, 1.0f);
    app->frame(fixedStepInputOf(window, 0.2f));
    EXPECT_EQ(app->scaleInUse(), 1.0f);
    EXPECT_EQ(app->picture().source().width, windowWidth);
    EXPECT_EQ(app->picture().source().height, windowHeight);
    frame(0.2f);
    // Exact equality: neither the fixed-step frame nor the ordinary slow one after it may have
    // moved the automatic scale.
    EXPECT_EQ(app->scaleInUse(), governed);
}

TEST_F(SceneSetupTest, ChairAndFloorArePlacedOnTheFloorLevel)
{
    // With this scale and offset, model y -60.5 lands at -60.5 * 0.05 + 1 = -2.025, the same
    // height as the floor's origin below.
    expectMatrixNear(scene().models.chairModel->modelMatrix,
                     glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-1, 1, -3)), glm::vec3(0.05f)));
    const glm::mat4& floor = scene().models.floorModel->modelMatrix;
    // Transforming the origin isolates the translation; the diagonal elements checked below give
    // the scale.
    const glm::vec4 origin = floor * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(origin.x, 0.0f, 1e-6f);
    EXPECT_NEAR(origin.y, -2.025f, 1e-5f);
    EXPECT_NEAR(origin.z, 0.0f, 1e-6f);
    EXPECT_NEAR(floor[0][0], 15.0f, 1e-6f);
    EXPECT_NEAR(floor[1][1], 15.0f, 1e-6f);
    EXPECT_NEAR(floor[2][2], 15.0f, 1e-6f);
    // The chair's feet (model y -60.5) touch the floor.
    EXPECT_NEAR((scene().models.chairModel->modelMatrix * glm::vec4(0, -60.5f, 0, 1)).y, -2.025f, 1e-5f);
}

TEST_F(SceneSetupTest, LightsProjectionAndFixedUniforms)
{
    EXPECT_EQ(app->settings().lampPos, glm::vec3(0, 2, 0));
    EXPECT_EQ(scene().shadowMap.lightPosition, glm::vec3(0, 3, 1));
    // These follow from a near plane of 0.1 and a far plane of 100: -(100 + 0.1) / (100 - 0.1) =
    // -1.002002 and -2 * 100 * 0.1 / (100 - 0.1) = -0.2002002. The 22.5 degrees below is half of a
    // 45 degree vertical field of view.
    EXPECT_NEAR(scene().projection[2][2], -1.002002f, 1e-6f);
    EXPECT_NEAR(scene().projection[3][2], -0.2002002f, 1e-6f);
    EXPECT_NEAR(scene().projection[1][1], 1.0f / std::tan(glm::radians(22.5f)), 1e-5f);

    struct Fixed {
        const Shader* shader;
        const char* name;
        int unit;
    };
    const Fixed samplers[] = {{&scene().baseShader, "texture_diffuse1", 0}, {&scene().baseShader, "shadowMap1", 1},
                              {&scene().parallaxShader, "shadowMap1", 3}, {&scene().textureShader, "scene", 0},
                              {&scene().textureShader, "bloomTexture", 1}};
    for (const Fixed& fixed : samplers) {
        // If the uniform is not found, the query fails and leaves -1, which matches no expected
        // unit.
        GLint value = -1;
        glGetUniformiv(fixed.shader->programId, glGetUniformLocation(fixed.shader->programId, fixed.name), &value);
        EXPECT_EQ(value, fixed.unit) << fixed.name;
    }
    for (const Shader* shader : {&scene().baseShader, &scene().parallaxShader}) {
        GLfloat color[3] = {};
        glGetUniformfv(shader->programId, glGetUniformLocation(shader->programId, "lightColor"), color);
        EXPECT_EQ(glm::vec3(color[0], color[1], color[2]), glm::vec3(0.5f, 0.3f, 0.5f));
    }
}

// Where a crate's shadow falls on the floor, the picture is darker than the
// same frame drawn with an empty shadow map.
TEST_F(SceneSetupTest, ACratesShadowDarkensTheFloorWhereItFalls)
{
    const glm::vec3 crate(3.0f, -0.5f, -5.0f);
    const glm::vec3 towardsGround = glm::normalize(scene().shadowMap.lightTarget - scene().shadowMap.lightPosition);
    // Follows the light's direction from the crate's centre down to the floor at y = -2.025, a
    // drop of 1.525. Dividing by the direction's y turns that drop into a distance along the ray.
    const glm::vec3 shadow = crate + towardsGround * ((-2.025f - crate.y) / towardsGround.y);
    const glm::vec4 clip = scene().projection * camera().viewMatrix() * glm::vec4(shadow, 1.0f);
    const int x = int((clip.x / clip.w * 0.5f + 0.5f) * windowWidth);
    const int y = int((clip.y / clip.w * 0.5f + 0.5f) * windowHeight);
    // The patch reaches two pixels to each side of the point, so this margin keeps its indices
    // inside the picture.
    ASSERT_TRUE(x > 2 && x < windowWidth - 3 && y > 2 && y < windowHeight - 3) << x << "," << y;

    // The picture is kept top row first.
    auto patchBrightness = [&](const std::vector<unsigned char>& pixels) {
        double sum = 0.0;
        // y counts from the bottom but rows from the top, so y = 0 is row windowHeight - 1.
        for (int row = windowHeight - 1 - y - 2; row <= windowHeight - 1 - y + 2; ++row)
            for (int column = x - 2; column <= x + 2; ++column)
                for (int c = 0; c < 3; ++c)
                    sum += pixels[(size_t(row) * windowWidth + size_t(column)) * 3 + size_t(c)];
        return sum / (25.0 * 3.0);
    };
    // Must be taken before the pass runner below is installed, which empties the shadow map in the
    // frames that follow.
    const double shadowed = patchBrightness(framePicture());

    app->setPassRunner([&](FramePass pass, const std::function<void()>& run) {
        // The pass runs first and is wiped afterwards; clearing before it would let the crates be
        // drawn into the map again.
        run();
        if (pass == FramePass::Shadow) {
            glBindFramebuffer(GL_FRAMEBUFFER, scene().shadowMap.framebuffer);
            glClear(GL_DEPTH_BUFFER_BIT);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    });
    const double lit = patchBrightness(framePicture());
    // The margin is 15 levels out of 255, averaged over 25 pixels and three channels.
    EXPECT_LT(shadowed, lit - 15.0) << "at " << x << "," << y;
}

} // namespace
