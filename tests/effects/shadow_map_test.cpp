/*
 * Checks a shadow map for one fixed light: its matrix and stored settings, its depth texture and
 * framebuffer, the state beginShadowPass sets, and the depth that a real draw leaves behind. The
 * tests share a fixture that supplies the context and the light, and each makes its own ShadowMap
 * from it. Depth is judged by reading the framebuffer back into floats, with 1.0 standing for a
 * cleared texel.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include "effects/screen_quad.h"
#include "effects/shadow_map.h"
#include "support/gl_context.h"
#include "texture_helpers.h"

namespace {

class ShadowMapTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(context.ok()); }

    ShadowMap sceneLight() const { return ShadowMap(glm::vec3(0, 3, 1), glm::vec3(0, 0, 0), 1.0f, 7.5f); }

    // The stored depth of the shadow target, read through its framebuffer.
    std::vector<float> storedDepth(const ShadowMap& shadowMap) const
    {
        // One float per texel, row by row from the bottom, so texel (x, y) is at y * shadowMapSize
        // + x. The framebuffer is left bound afterwards. Reading depth does not use the colour
        // read buffer, so its being GL_NONE does no harm.
        std::vector<float> depth(size_t(shadowMapSize) * shadowMapSize);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, shadowMapSize, shadowMapSize, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        return depth;
    }

    GlContext context;
};

TEST_F(ShadowMapTest, LightSpaceMatrixOfTheSceneLight)
{
    const ShadowMap shadowMap = sceneLight();
    // The light is sqrt(10) = 3.1623 from its target. With planes at 1 and 7.5 the origin gets
    // depth (2 * 3.1623 - 8.5) / 6.5 = -0.3347, the last column's z. The 0.1 scale in x makes the
    // box reach 10 units to either side.
    const float columns[4][4] = {{0.1f, 0.0f, 0.0f, 0.0f},
                                 {0.0f, 0.031623f, -0.291903f, 0.0f},
                                 {0.0f, -0.094868f, -0.097301f, 0.0f},
                                 {0.0f, 0.0f, -0.334684f, 1.0f}};
    // glm indexes a matrix by column first, and the table is laid out the same way.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(shadowMap.lightSpaceMatrix[column][row], columns[column][row], 1e-5f) << column << row;

    struct Mapping {
        glm::vec3 world;
        glm::vec4 clip;
    };
    // The projection is orthographic, so w stays 1 and clip coordinates are already normalised. At
    // the light's own position the depth is -8.5 / 6.5 = -1.3077, below the -1 where the visible
    // range starts.
    const Mapping mappings[] = {
        {{0, 0, 0}, {0.0f, 0.0f, -0.334684f, 1.0f}},
        {{10, 0, 0}, {1.0f, 0.0f, -0.334684f, 1.0f}},
        {{0, 3, 1}, {0.0f, 0.0f, -1.307692f, 1.0f}}, // the light itself, before the near plane
    };
    for (const Mapping& mapping : mappings) {
        const glm::vec4 clip = shadowMap.lightSpaceMatrix * glm::vec4(mapping.world, 1.0f);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(clip[i], mapping.clip[i], 1e-5f) << mapping.world.x << "," << mapping.world.y << " " << i;
    }
    EXPECT_EQ(shadowMap.lightPosition, glm::vec3(0, 3, 1));
    EXPECT_EQ(shadowMap.lightTarget, glm::vec3(0, 0, 0));
    EXPECT_EQ(shadowMap.nearPlane, 1.0f);
    EXPECT_EQ(shadowMap.farPlane, 7.5f);
}

TEST_F(ShadowMapTest, DepthTargetIsAPlainNearestDepthTexture)
{
    const ShadowMap shadowMap = sceneLight();
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    // The queries below rely on this binding, as they read the texture currently bound.
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), shadowMap.depthTexture);

    GLint width = 0, height = 0, format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 1024);
    // The GL may report a sized format for an unsized request, so any of the depth formats is
    // accepted.
    EXPECT_TRUE(format == GL_DEPTH_COMPONENT || format == GL_DEPTH_COMPONENT16 || format == GL_DEPTH_COMPONENT24 ||
                format == GL_DEPTH_COMPONENT32 || format == GL_DEPTH_COMPONENT32F)
        << format;

    // With the compare mode off, sampling returns the stored depth itself and not the result of a
    // comparison.
    const std::pair<GLenum, GLint> parameters[] = {
        {GL_TEXTURE_MIN_FILTER, GL_NEAREST},    {GL_TEXTURE_MAG_FILTER, GL_NEAREST},
        {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},  {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE},
        {GL_TEXTURE_COMPARE_MODE, GL_NONE},
    };
    for (const auto& [name, expected] : parameters) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        EXPECT_EQ(value, expected) << std::hex << name;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.framebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    // The framebuffer has depth only, so neither drawing nor reading may refer to a colour
    // attachment.
    EXPECT_EQ(glInteger(GL_DRAW_BUFFER), GL_NONE);
    EXPECT_EQ(glInteger(GL_READ_BUFFER), GL_NONE);
    GLint attached = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &attached);
    EXPECT_EQ(GLuint(attached), shadowMap.depthTexture);
    EXPECT_TRUE(context.errors().empty());
}

TEST_F(ShadowMapTest, BeginShadowPassPreparesAClearedTargetAndTheDepthProgram)
{
    const ShadowMap shadowMap = sceneLight();
    const Shader depthShader(shaderFile("depthMap.vert"), shaderFile("depthMap.frag"));

    // Leave something in the map, as a previous frame would.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.framebuffer);
    glClearDepth(0.25);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The clear value is context state. Left at 0.25, it would also be used by a later clear that
    // sets none of its own.
    glClearDepth(1.0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Viewport and cull mode are set to values other than those expected after the call, so the
    // checks cannot pass on leftovers.
    glViewport(0, 0, 64, 64);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    shadowMap.beginShadowPass(depthShader);

    EXPECT_EQ(GLuint(glInteger(GL_CURRENT_PROGRAM)), depthShader.programId);
    EXPECT_EQ(GLuint(glInteger(GL_FRAMEBUFFER_BINDING)), shadowMap.framebuffer);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 1024);
    EXPECT_EQ(viewport[3], 1024);
    EXPECT_EQ(glInteger(GL_CULL_FACE_MODE), GL_FRONT);

    // Starts at zero, so a uniform that is missing or was not sent fails the comparison. Exact
    // equality holds because the floats are passed through unchanged.
    glm::mat4 sent(0.0f);
    glGetUniformfv(depthShader.programId, glGetUniformLocation(depthShader.programId, "viewProjection"),
                   glm::value_ptr(sent));
    EXPECT_EQ(sent, shadowMap.lightSpaceMatrix);

    const std::vector<float> depth = storedDepth(shadowMap);
    size_t notCleared = 0;
    for (float value : depth)
        notCleared += value != 1.0f ? 1 : 0;
    EXPECT_EQ(notCleared, 0u);
    EXPECT_TRUE(context.errors().empty());
}

TEST_F(ShadowMapTest, DepthProgramStoresTheLightDepthOfTheOrigin)
{
    const ShadowMap shadowMap = sceneLight();
    const Shader depthShader(shaderFile("depthMap.vert"), shaderFile("depthMap.frag"));
    // The quad as a 2 x 2 square through the world origin, turned to face
    // the light, so every texel it covers holds the origin's depth.
    ScreenQuad square;
    const glm::mat4 lightView = glm::lookAt(shadowMap.lightPosition, shadowMap.lightTarget, glm::vec3(0, 1, 0));
    const float distance = glm::length(shadowMap.lightPosition - shadowMap.lightTarget);
    // In the light's view the origin lies straight ahead at z = -distance. The translation puts
    // the quad there, and the inverse view carries it back to world space.
    const glm::mat4 model = glm::inverse(lightView) * glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -distance));
    // Without the depth test the GL writes no depth either, and the map would stay at 1.0.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);

    shadowMap.beginShadowPass(depthShader);
    depthShader.setUniformMat4("model", model);
    square.draw(); // faces the light, so the pass's front-face culling drops it
    // Index 512 * 1024 + 512 is the texel at the middle of the map, where the square would be.
    EXPECT_EQ(storedDepth(shadowMap)[512 * 1024 + 512], 1.0f);

    glDisable(GL_CULL_FACE);
    // Program, viewport and framebuffer still stand from the pass, so only the culling differs
    // from the first draw.
    square.draw();
    // Clip depth -0.334684 is stored as (1 - 0.334684) / 2 = 0.332658. The samples reach 40 texels
    // from the middle, inside the 51 covered, while the one 100 texels away must still be clear.
    const std::vector<float> depth = storedDepth(shadowMap);
    // The square spans +-0.1 in clip x and y, about 51 texels either side.
    for (int y = 512 - 40; y <= 512 + 40; y += 20)
        for (int x = 512 - 40; x <= 512 + 40; x += 20)
            EXPECT_NEAR(depth[size_t(y) * 1024 + size_t(x)], 0.332658f, 1e-4f) << x << "," << y;
    EXPECT_EQ(depth[512 * 1024 + 512 + 100], 1.0f);
    EXPECT_TRUE(context.errors().empty());
}

} // namespace
