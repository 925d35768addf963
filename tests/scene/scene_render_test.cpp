// What the two scene programs draw, on the real driver: a floor quad seen
// from straight above, lit by a sun straight overhead whose shadow map the
// test fills itself, rendered into three RGB16F targets and read back.
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "assets/shader.h"
#include "support/gl_context.h"

namespace {

constexpr int imageSize = 32;
constexpr int shadowSize = 16;

struct Pixel {
    float r, g, b;
    float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

float luminanceOf(glm::vec3 c)
{
    return Pixel{c.r, c.g, c.b}.luminance();
}

// One vertex in the mesh layout: position, normal, texCoord, tangent, bitangent.
struct MeshVertex {
    float data[14];
};

GLuint makeTexture(GLenum internalFormat, int width, int height, GLenum format, GLenum type, const void* texels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), width, height, 0, format, type, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

GLuint solidTexture(unsigned char r, unsigned char g, unsigned char b)
{
    const unsigned char texel[3] = {r, g, b};
    return makeTexture(GL_RGB, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, texel);
}

// Stored depth per shadow texel: `firstHalf` in the left (or, across rows,
// the bottom) half of the map, `secondHalf` in the other.
GLuint shadowTexture(float firstHalf, float secondHalf, bool acrossRows = false)
{
    std::vector<float> depths(shadowSize * shadowSize);
    for (int i = 0; i < shadowSize * shadowSize; ++i) {
        const int along = acrossRows ? i / shadowSize : i % shadowSize;
        depths[size_t(i)] = along < shadowSize / 2 ? firstHalf : secondHalf;
    }
    return makeTexture(GL_DEPTH_COMPONENT32F, shadowSize, shadowSize, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
}

// The depth map a light with `lightMatrix` records of the plane y = 0: the
// stored depth of the plane at every texel centre.
GLuint planeShadowTexture(const glm::mat4& lightMatrix)
{
    const glm::mat4 toWorld = glm::inverse(lightMatrix);
    std::vector<float> depths(shadowSize * shadowSize);
    for (int row = 0; row < shadowSize; ++row) {
        for (int column = 0; column < shadowSize; ++column) {
            const float x = (float(column) + 0.5f) / shadowSize * 2.0f - 1.0f;
            const float y = (float(row) + 0.5f) / shadowSize * 2.0f - 1.0f;
            // The light is orthographic, so world points along its ray are linear in clip z.
            const glm::vec4 nearPoint = toWorld * glm::vec4(x, y, -1.0f, 1.0f);
            const glm::vec4 farPoint = toWorld * glm::vec4(x, y, 1.0f, 1.0f);
            const float z = -1.0f + 2.0f * nearPoint.y / (nearPoint.y - farPoint.y);
            depths[size_t(row * shadowSize + column)] = glm::clamp(z * 0.5f + 0.5f, 0.0f, 1.0f);
        }
    }
    return makeTexture(GL_DEPTH_COMPONENT32F, shadowSize, shadowSize, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
}

// Everything a scene program reads, with a plain default scene: the camera
// 3 units above a 4 x 4 floor quad, the sun straight overhead, no fog.
struct SceneInputs {
    glm::vec3 viewPos{0.0f, 3.0f, 0.0f};
    glm::vec3 lightPos{0.0f, 5.0f, 0.0f};
    glm::vec3 lightColor{0.5f, 0.3f, 0.5f};
    glm::vec3 fogColor{0.1f, 0.6f, 0.3f};
    float fogStart = 50.0f;
    float fogEnd = 60.0f;
    float parallaxStr = 0.03125f;
    glm::mat4 shadowMapLight = glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 0.5f, 10.0f)
                             * glm::lookAt(glm::vec3(0, 5, 0), glm::vec3(0), glm::vec3(0, 0, -1));
    GLuint diffuse = 0, normal = 0, height = 0, shadow = 0;
};

class SceneRenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.ok());
        createTargets();
        createQuad();
        scene.diffuse = solidTexture(188, 188, 188);  // about 0.5 once decoded
        scene.normal = solidTexture(128, 128, 255);   // straight out of the surface
        scene.height = solidTexture(255, 255, 255);   // all at the top
        scene.shadow = shadowTexture(1.0f, 1.0f);     // nothing in the way
    }

    void createTargets()
    {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        for (int i = 0; i < 3; ++i) {
            targets[i] = makeTexture(GL_RGB16F, imageSize, imageSize, GL_RGB, GL_FLOAT, nullptr);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + i), GL_TEXTURE_2D, targets[i], 0);
        }
        GLuint depth = 0;
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, imageSize, imageSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2};
        glDrawBuffers(3, buffers);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }

    // The quad spans x and z in -2..2 at y = 0, facing +y; u runs along +x and
    // v along -z, so the tangent is +x and the bitangent -z.
    void createQuad()
    {
        const MeshVertex vertices[] = {
            {{-2, 0, 2, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, -1}},
            {{2, 0, 2, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, -1}},
            {{2, 0, -2, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, -1}},
            {{-2, 0, -2, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, -1}},
        };
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
        const int components[] = {3, 3, 2, 3, 3};
        size_t offset = 0;
        for (GLuint location = 0; location < 5; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, components[location], GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<const void*>(offset));
            offset += size_t(components[location]) * sizeof(float);
        }
    }

    void draw(const Shader& shader, bool parallax)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, imageSize, imageSize);
        glEnable(GL_DEPTH_TEST);
        glClearColor(0.4f, 0.4f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        shader.activate();
        shader.setUniformMat4("projection", glm::perspective(glm::radians(45.0f), 1.0f, 0.1f, 100.0f));
        shader.setUniformMat4("view", glm::lookAt(scene.viewPos, glm::vec3(0), glm::vec3(0, 0, -1)));
        shader.setUniformMat4("model", glm::mat4(1.0f));
        shader.setUniformMat4("normalMat", glm::mat4(1.0f));
        shader.setUniformFloat("nearPlane", 0.1f);
        shader.setUniformFloat("farPlane", 100.0f);
        shader.setUniformFloat("fogStart", scene.fogStart);
        shader.setUniformFloat("fogEnd", scene.fogEnd);
        shader.setUniformVec3("fogColor", scene.fogColor);
        shader.setUniformVec3("viewPos", scene.viewPos);
        shader.setUniformVec3("lightPos", scene.lightPos);
        shader.setUniformVec3("lightColor", scene.lightColor);
        shader.setUniformMat4("shadowMapLight", scene.shadowMapLight);

        const int shadowUnit = parallax ? 3 : 1;
        bind(shader, "texture_diffuse1", 0, scene.diffuse);
        bind(shader, "shadowMap1", shadowUnit, scene.shadow);
        if (parallax) {
            shader.setUniformFloat("parallaxStr", scene.parallaxStr);
            bind(shader, "texture_normal1", 1, scene.normal);
            bind(shader, "texture_height1", 2, scene.height);
        }
        glBindVertexArray(vertexArray);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }

    static void bind(const Shader& shader, const char* sampler, int unit, GLuint texture)
    {
        shader.setUniformInt(sampler, unit);
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, texture);
    }

    // Output `target` at a pixel, (0, 0) being the lower left.
    std::vector<Pixel> readTarget(int target)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glReadBuffer(GLenum(GL_COLOR_ATTACHMENT0 + target));
        std::vector<Pixel> pixels(imageSize * imageSize);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, imageSize, imageSize, GL_RGB, GL_FLOAT, pixels.data());
        return pixels;
    }

    static Pixel at(const std::vector<Pixel>& image, int x, int y) { return image[size_t(y * imageSize + x)]; }

    GlContext context;
    GLuint framebuffer = 0;
    GLuint targets[3] = {};
    GLuint vertexArray = 0;
    SceneInputs scene;
    const std::string shaderDir = std::string(ZIDEVEV_SOURCE_DIR) + "/shaders/";
};

// Both programs must pass every behaviour test below.
struct ProgramCase {
    const char* name;
    const char* vertexFile;
    const char* fragmentFile;
    bool parallax;
};

void PrintTo(const ProgramCase& program, std::ostream* out)
{
    *out << program.name;
}

class SceneBehaviourTest : public SceneRenderTest, public testing::WithParamInterface<ProgramCase> {
protected:
    std::vector<Pixel> render(int target = 0)
    {
        const Shader shader(shaderDir + GetParam().vertexFile, shaderDir + GetParam().fragmentFile);
        draw(shader, GetParam().parallax);
        EXPECT_TRUE(context.errors().empty()) << context.errors().front().text;
        return readTarget(target);
    }
};

constexpr int centre = imageSize / 2;
constexpr int leftSide = imageSize / 4;
constexpr int rightSide = 3 * imageSize / 4;

TEST_P(SceneBehaviourTest, LightRaisesTheSurfaceAboveTheAmbientLevel)
{
    scene.lightColor = glm::vec3(0.0f);
    const Pixel ambient = at(render(), centre, centre);
    scene.lightColor = glm::vec3(0.5f, 0.3f, 0.5f);
    const Pixel lit = at(render(), centre, centre);

    EXPECT_GT(ambient.luminance(), 0.02f) << "nothing falls to black";
    EXPECT_GT(lit.luminance(), 1.5f * ambient.luminance());
    EXPECT_GT(lit.r, lit.g) << "the light's purple tint shows";
}

struct ShadowEdge {
    const char* name;
    bool acrossRows;
};

TEST_P(SceneBehaviourTest, DiffuseTexelsAreDecodedFromSrgb)
{
    scene.lightColor = glm::vec3(0.0f); // ambient alone scales with the albedo
    scene.diffuse = solidTexture(255, 255, 255);
    const float white = at(render(), centre, centre).luminance();
    scene.diffuse = solidTexture(128, 128, 128);
    const float grey = at(render(), centre, centre).luminance();
    EXPECT_NEAR(grey / white, std::pow(128.0f / 255.0f, 2.2f), 0.01f);
}

TEST_P(SceneBehaviourTest, ShadowMapDarkensOccludedFragmentsWithASoftEdge)
{
    scene.shadow = shadowTexture(0.0f, 0.0f);
    const std::vector<Pixel> hidden = render();
    scene.shadow = shadowTexture(1.0f, 1.0f);
    const std::vector<Pixel> open = render();

    // Half the map holds an occluder right at the light's near plane. The
    // share of sunlight each pixel gets, measured against the fully hidden and
    // fully open images, must climb steadily, without jumps, across the edge.
    for (const ShadowEdge edge : {ShadowEdge{"columns", false}, ShadowEdge{"rows", true}}) {
        scene.shadow = shadowTexture(0.0f, 1.0f, edge.acrossRows);
        const std::vector<Pixel> half = render();
        std::vector<float> sunlight;
        for (int i = 0; i < imageSize; ++i) {
            const int x = edge.acrossRows ? centre : i;
            const int y = edge.acrossRows ? i : centre;
            const float shadowed = at(hidden, x, y).luminance();
            const float lit = at(open, x, y).luminance();
            ASSERT_GT(lit, 1.25f * shadowed) << edge.name << " " << i;
            sunlight.push_back((at(half, x, y).luminance() - shadowed) / (lit - shadowed));
        }
        EXPECT_LT(sunlight[leftSide], 0.05f) << edge.name;
        EXPECT_GT(sunlight[rightSide], 0.95f) << edge.name;
        // About three pixels per shadow texel here: a filtered edge spreads
        // over several of them without a jump.
        for (int i = 1; i < imageSize; ++i) {
            const float rise = sunlight[size_t(i)] - sunlight[size_t(i - 1)];
            EXPECT_GE(rise, -0.02f) << edge.name << " at " << i;
            EXPECT_LE(rise, 0.2f) << edge.name << " at " << i;
        }
    }
}

TEST_P(SceneBehaviourTest, ASurfaceDoesNotShadowItself)
{
    // Sunlight at 0 and 45 degrees, the map holding the quad's own depth.
    for (const glm::vec3& sunPos : {glm::vec3(0, 5, 0), glm::vec3(3.5f, 3.5f, 0)}) {
        scene.lightPos = sunPos;
        scene.shadowMapLight = glm::ortho(-3.0f, 3.0f, -3.0f, 3.0f, 0.5f, 10.0f)
                             * glm::lookAt(sunPos, glm::vec3(0), glm::vec3(0, 0, -1));
        scene.shadow = shadowTexture(1.0f, 1.0f);
        const std::vector<Pixel> open = render();
        scene.shadow = planeShadowTexture(scene.shadowMapLight);
        const std::vector<Pixel> self = render();
        for (int i = 0; i < imageSize * imageSize; ++i)
            ASSERT_NEAR(self[size_t(i)].luminance(), open[size_t(i)].luminance(), 1e-3f)
                << "sun at " << sunPos.x << ", pixel " << i % imageSize << ", " << i / imageSize;
    }
}

struct OutsideCase {
    const char* what;
    glm::mat4 shadowMapLight;
};

TEST_P(SceneBehaviourTest, FragmentsOutsideTheLightsMapAreLit)
{
    const std::vector<Pixel> unoccluded = render();
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0, 5, 0), glm::vec3(0), glm::vec3(0, 0, -1));
    const OutsideCase cases[] = {
        {"beside the map", glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, 0)) * glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 0.5f, 10.0f) * lightView},
        {"beyond its far plane", glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 0.5f, 3.0f) * lightView},
    };
    scene.shadow = shadowTexture(0.0f, 0.0f); // an occluder everywhere on the map
    for (const OutsideCase& outside : cases) {
        scene.shadowMapLight = outside.shadowMapLight;
        const Pixel pixel = at(render(), leftSide, centre);
        EXPECT_NEAR(pixel.luminance(), at(unoccluded, leftSide, centre).luminance(), 0.02f) << outside.what;
    }
}

TEST_P(SceneBehaviourTest, BeyondTheFogEndOnlyTheFogColourRemains)
{
    scene.fogStart = 0.5f;
    scene.fogEnd = 1.0f; // the quad is 3 units away and more
    const std::vector<Pixel> colour = render(0);
    const std::vector<Pixel> bright = readTarget(1);
    for (int x : {0, leftSide, centre, imageSize - 1}) {
        EXPECT_NEAR(at(colour, x, centre).r, scene.fogColor.r, 1e-3f) << x;
        EXPECT_NEAR(at(colour, x, centre).g, scene.fogColor.g, 1e-3f) << x;
        EXPECT_NEAR(at(colour, x, centre).b, scene.fogColor.b, 1e-3f) << x;
        EXPECT_NEAR(at(bright, x, centre).luminance(), luminanceOf(scene.fogColor), 1e-3f) << x;
    }
}

// The bright output sits on the fog colour, the level that fills the target
// where nothing is drawn, so only the excess over the threshold rises above it.
TEST_P(SceneBehaviourTest, BrightOutputHoldsOnlyWhatExceedsTheThreshold)
{
    // A dim light: even the crates' strong highlight stays below the threshold.
    scene.lightColor = glm::vec3(0.02f, 0.012f, 0.02f);
    std::vector<Pixel> colour = render(0);
    std::vector<Pixel> bright = readTarget(1);
    for (int i = 0; i < imageSize * imageSize; ++i) {
        ASSERT_LT(colour[size_t(i)].luminance(), 0.9f) << i;
        ASSERT_NEAR(bright[size_t(i)].luminance(), luminanceOf(scene.fogColor), 1e-3f) << i;
    }

    scene.lightColor = glm::vec3(4.0f);
    colour = render(0);
    bright = readTarget(1);
    const Pixel hot = at(colour, centre, centre);
    const Pixel glow = at(bright, centre, centre);
    EXPECT_GT(hot.luminance(), 1.0f);
    EXPECT_GT(glow.luminance(), luminanceOf(scene.fogColor) + 0.01f);
    EXPECT_LE(glow.r - scene.fogColor.r, hot.r);
    EXPECT_LE(glow.g - scene.fogColor.g, hot.g);
    EXPECT_LE(glow.b - scene.fogColor.b, hot.b);
}

TEST_P(SceneBehaviourTest, ThirdOutputGrowsWithDistance)
{
    scene.viewPos = glm::vec3(0, 3, 0);
    const float near = at(render(2), centre, centre).r;
    scene.viewPos = glm::vec3(0, 6, 0);
    const float far = at(render(2), centre, centre).r;
    EXPECT_GT(near, 0.0f);
    EXPECT_GT(far, near);
    EXPECT_LT(far, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Scene, SceneBehaviourTest,
                         testing::Values(ProgramCase{"Base", "base.vert", "baseNew.frag", false},
                                         ProgramCase{"Parallax", "parallax.vert", "parallax.frag", true}),
                         [](const testing::TestParamInfo<ProgramCase>& program) { return program.param.name; });

// The floor's own maps.
class FloorMapsTest : public SceneRenderTest {
protected:
    std::vector<Pixel> render()
    {
        const Shader shader(shaderDir + "parallax.vert", shaderDir + "parallax.frag");
        draw(shader, true);
        EXPECT_TRUE(context.errors().empty()) << context.errors().front().text;
        return readTarget(0);
    }
};

TEST_F(FloorMapsTest, DeepHeightShiftsTheTextureAwayFromTheEye)
{
    // Red rises with u, so the red channel tells which u a pixel shows.
    std::vector<unsigned char> ramp;
    for (int u = 0; u < 256; ++u)
        ramp.insert(ramp.end(), {static_cast<unsigned char>(u), 128, 128});
    scene.diffuse = makeTexture(GL_RGB, 256, 1, GL_RGB, GL_UNSIGNED_BYTE, ramp.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    scene.parallaxStr = 0.1f;
    // Ambient light alone scales with the texel: no highlight on top of it.
    scene.lightColor = glm::vec3(0.0f);

    const std::vector<Pixel> top = render();
    scene.parallaxStr = 0.0f;
    const std::vector<Pixel> flat = render();
    scene.parallaxStr = 0.1f;
    scene.height = solidTexture(0, 0, 0);
    const std::vector<Pixel> deep = render();

    for (int x : {leftSide, rightSide})
        EXPECT_NEAR(at(top, x, centre).r, at(flat, x, centre).r, 1e-3f) << "white is the top: no shift at " << x;
    // The eye is above the centre: looking into a pit left of it, the ray
    // travels on leftwards (lower u), and rightwards on the right.
    EXPECT_LT(at(deep, leftSide, centre).r, 0.97f * at(top, leftSide, centre).r);
    EXPECT_GT(at(deep, rightSide, centre).r, 1.03f * at(top, rightSide, centre).r);
    EXPECT_NEAR(at(deep, centre, centre).r, at(top, centre, centre).r, 0.05f * at(top, centre, centre).r);
}

struct TiltCase {
    const char* axis;
    glm::vec3 lampPos;                   // low, off to one side of the quad
    unsigned char toward[3], away[3];    // normal-map texels tilted toward or away from it
};

TEST_F(FloorMapsTest, NormalMapTiltsFollowTheTangentFrame)
{
    // +u is world +x and +v is world -z on the quad; each tilt is 45 degrees.
    const TiltCase cases[] = {
        {"tangent (+u)", {6, 0.5f, 0}, {230, 128, 230}, {26, 128, 230}},
        {"bitangent (+v)", {0, 0.5f, -6}, {128, 230, 230}, {128, 26, 230}},
    };
    scene.lightColor = glm::vec3(0.5f, 0.3f, 0.5f);
    // The sun stands overhead for both tilts alike; the lamp tells them apart.
    for (const TiltCase& tilt : cases) {
        scene.lightPos = tilt.lampPos;
        scene.normal = solidTexture(tilt.toward[0], tilt.toward[1], tilt.toward[2]);
        const float toward = at(render(), centre, centre).luminance();
        scene.normal = solidTexture(tilt.away[0], tilt.away[1], tilt.away[2]);
        const float away = at(render(), centre, centre).luminance();
        EXPECT_GT(toward, 1.1f * away) << tilt.axis;
    }
}

TEST_F(FloorMapsTest, LampFallsOffWithDistance)
{
    scene.shadow = shadowTexture(0.0f, 0.0f); // keep the sun out of it
    scene.lightPos = glm::vec3(0, 1, 0);
    const float close = at(render(), centre, centre).luminance();
    scene.lightPos = glm::vec3(0, 4, 0);
    const float farther = at(render(), centre, centre).luminance();
    scene.lightColor = glm::vec3(0.0f);
    const float ambient = at(render(), centre, centre).luminance();
    EXPECT_GT(close - ambient, 4.0f * (farther - ambient));
    EXPECT_GT(farther, ambient);
}

} // namespace
