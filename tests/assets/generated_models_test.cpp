/*
 * Checks the model generator and the models it makes. The generator's output is compared with the
 * committed files, then the images are read directly, and last the models are loaded through Model
 * in an OpenGL context, where their geometry, textures and tangent basis are checked. The relief
 * of the floor is tested twice: in the image files, and in world space after a real draw, so an
 * error in the maps can be told from one in the mesh's basis.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "asset_fixtures.h"
#include "assets/model.h"
#include "support/gl_context.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

// Relative paths, so these tests need a working directory that holds models/.
const std::string cratePath = "models/Crate_ByQuarnel/Crate/Crate1.obj";
const std::string chairPath = "models/chair/chair.obj";
const std::string floorPath = "models/floor/floor.obj";

// Maps each regular file below `root`, subfolders included, from its path relative to `root` to
// its whole content. Relative keys let two trees in different places be compared name by name.
std::map<std::string, std::string> filesBelow(const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), root).string()] = readFile(entry.path().string());
    return files;
}

struct Triangle {
    Vertex a, b, c;
    // Points to the side from which a, b, c run counter-clockwise: (0,0,0), (1,0,0), (0,1,0) give
    // (0,0,1). It is not normalised, and it is zero for a triangle without area, so a test for > 0
    // also rejects those.
    glm::vec3 windingNormal() const { return glm::cross(b.position - a.position, c.position - a.position); }
};

std::vector<Triangle> trianglesOf(const Mesh& mesh)
{
    std::vector<Triangle> triangles;
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round for an empty
    // list. Indices after the last whole triangle are left out.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        triangles.push_back(
            {mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]], mesh.vertices[mesh.indices[i + 2]]});
    return triangles;
}

// World-space change of position per unit of u and of v over one triangle.
void positionDerivatives(const Triangle& t, glm::vec3& perU, glm::vec3& perV)
{
    // Both edges are sums of the two unknowns: e1 = d1.x * perU + d1.y * perV, and likewise e2
    // with d2. Solving the pair gives the results. With e1 = (1,0,0), e2 = (0,0,1), d1 = (2,0) and
    // d2 = (0,4) the determinant is 8, perU is (0.5,0,0) and perV is (0,0,0.25).
    const glm::vec3 e1 = t.b.position - t.a.position;
    const glm::vec3 e2 = t.c.position - t.a.position;
    const glm::vec2 d1 = t.b.texCoord - t.a.texCoord;
    const glm::vec2 d2 = t.c.texCoord - t.a.texCoord;
    // Zero when the three texture coordinates lie on one line. The divisions below then give no
    // finite result, so callers need triangles with an area in texture space.
    const float determinant = d1.x * d2.y - d2.x * d1.y;
    perU = (e1 * d2.y - e2 * d1.y) / determinant;
    perV = (e2 * d1.x - e1 * d2.x) / determinant;
}

TEST(GeneratedModels, TheGeneratorReproducesTheCommittedFiles)
{
    TempDir dir;
    ASSERT_EQ(shell(std::string(ZIDEVEV_MODEL_GENERATOR) + " " + dir.path()), 0);
    const auto generated = filesBelow(dir.path());
    const auto committed = filesBelow(std::string(ZIDEVEV_SOURCE_DIR) + "/models");
    ASSERT_FALSE(generated.empty());
    for (const auto& [name, content] : generated) {
        // Fatal, because at() on the next line would throw for a missing name.
        ASSERT_EQ(committed.count(name), 1u) << name << " is generated but not committed";
        // Comparing inside EXPECT_TRUE keeps the contents of whole image files out of the failure
        // message.
        EXPECT_TRUE(committed.at(name) == content) << name << " differs from the committed file";
    }
    // The other direction: a committed file that the generator has stopped making would pass the
    // loop above.
    for (const auto& entry : committed)
        EXPECT_EQ(generated.count(entry.first), 1u) << entry.first << " is committed but no longer generated";
}

TEST(GeneratedModels, TheGeneratorReportsAnOutputItCannotWrite)
{
    TempDir dir;
    // A plain file stands where the output directory should go, so the directory cannot be
    // created.
    const std::string blocked = dir.write("file", "in the way");
    EXPECT_EQ(shell(std::string(ZIDEVEV_MODEL_GENERATOR) + " " + blocked + " > " + dir.file("out.txt")), 1);
    // rfind from position 0 can match only at the start, which makes this a prefix test: the
    // generator may add a reason after the path.
    EXPECT_EQ(readFile(dir.file("out.txt")).rfind("Cannot create directory " + blocked, 0), 0u);
}

TEST(GeneratedModels, ImagesHaveTheirIntendedSizesAndChannels)
{
    const struct {
        std::string path;
        int size, channels;
    } images[] = {
        {"models/Crate_ByQuarnel/Crate/crate_diffuse.png", 256, 3}, {"models/chair/chair_diffuse.png", 256, 3},
        {"models/floor/floor_diffuse.png", 512, 3},                 {"models/floor/floor_normal.png", 512, 3},
        {"models/floor/floor_height.png", 512, 1},
    };
    for (const auto& image : images) {
        int width = 0, height = 0, channels = 0;
        // Reads the image's header without decoding its pixels, and reports the channels stored in
        // the file.
        ASSERT_EQ(stbi_info(image.path.c_str(), &width, &height, &channels), 1) << image.path;
        EXPECT_EQ(width, image.size) << image.path;
        EXPECT_EQ(height, image.size) << image.path;
        EXPECT_EQ(channels, image.channels) << image.path;
    }
}

// The normal map is the height map's slope: x along image columns, y along
// rows downwards, both tilting away from rising ground.
TEST(GeneratedModels, TheFloorNormalMapFollowsItsHeightMap)
{
    int width = 0, height = 0, channels = 0;
    // The last argument fixes the channels in memory, 1 here and 3 below, whatever the file holds.
    // The indexing in `h` and `n` relies on that, and on both maps having the same size, as the
    // second load overwrites width and height.
    stbi_uc* heights = stbi_load("models/floor/floor_height.png", &width, &height, &channels, 1);
    stbi_uc* normals = stbi_load("models/floor/floor_normal.png", &width, &height, &channels, 3);
    ASSERT_TRUE(heights != nullptr && normals != nullptr);
    // Wraps round at the borders, as the floor's texture repeats: in a 512 wide map x = -1 reads
    // column 511. Adding the size first keeps the remainder from being negative.
    auto h = [&](int x, int y) { return float(heights[((y + height) % height) * width + (x + width) % width]); };
    auto n = [&](int x, int y) {
        // Bytes 0 to 255 become -1 to 1. Rounding to bytes shifts the length a little, hence the
        // tolerance of 0.03 below.
        const stbi_uc* p = &normals[(y * width + x) * 3];
        return glm::vec3(p[0], p[1], p[2]) / 127.5f - 1.0f;
    };
    // The two axes are counted apart, so a texel that is steep both ways adds 2 to `steep`.
    int steep = 0, agreeing = 0, flat = 0, upright = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec3 normal = n(x, y);
            EXPECT_NEAR(glm::length(normal), 1.0f, 0.03f) << x << "," << y;
            const float slopeX = h(x + 1, y) - h(x - 1, y);
            const float slopeY = h(x, y + 1) - h(x, y - 1);
            if (std::abs(slopeX) >= 8.0f) {
                ++steep;
                // Ground that rises to the right must lean to the left, so a positive slope goes
                // with a negative x.
                agreeing += (slopeX > 0) == (normal.x < 0) ? 1 : 0;
            }
            if (std::abs(slopeY) >= 8.0f) {
                ++steep;
                agreeing += (slopeY > 0) == (normal.y < 0) ? 1 : 0;
            }
            // Heights are whole numbers, so a difference below 1 means that the neighbours on both
            // sides are equal.
            if (std::abs(slopeX) < 1.0f && std::abs(slopeY) < 1.0f) {
                ++flat;
                upright += normal.z > 0.97f ? 1 : 0;
            }
        }
    }
    stbi_image_free(heights);
    stbi_image_free(normals);
    // Without this a flat map would pass the next check with 0 == 0.
    EXPECT_GT(steep, 10000) << "the tiles need real relief";
    EXPECT_EQ(agreeing, steep);
    EXPECT_GT(upright, flat * 99 / 100);
}

class GeneratedModelTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so no model is loaded without a
    // context.
    void SetUp() override { ASSERT_TRUE(gl.ok()); }

    // Loads a model and compares all that was printed to stdout with the one expected line, so any
    // further message printed there fails the test.
    std::unique_ptr<Model> load(const std::string& path)
    {
        testing::internal::CaptureStdout();
        auto model = std::make_unique<Model>(path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading model at path: " + path + "\n")
            << "no import or texture failure";
        return model;
    }

    // The test bodies hold their models in local variables, which are destroyed before this member
    // is.
    GlContext gl;
};

TEST_F(GeneratedModelTest, TheCrateIsACubeOfSideTwoWithOneDiffuseTexture)
{
    auto crate = load(cratePath);
    ASSERT_EQ(crate->meshes.size(), 1u);
    const Mesh& mesh = *crate->meshes[0];
    // Six faces of four vertices: the corners are not shared between faces, since each face needs
    // its own normals. The 36 indices are 6 faces x 2 triangles x 3.
    EXPECT_EQ(mesh.vertices.size(), 24u);
    EXPECT_EQ(mesh.indices.size(), 36u);
    EXPECT_EQ(typeNames(mesh), std::vector<std::string>{"texture_diffuse"});
    EXPECT_STREQ(mesh.textures[0].path.C_Str(), "crate_diffuse.png");
    for (const Vertex& vertex : mesh.vertices) {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(std::abs(vertex.position[axis]), 1.0f);
        EXPECT_EQ(glm::length(vertex.normal), 1.0f);
        // A corner has coordinates of 1 or -1, so its product with its face's normal is 1 when the
        // normal points outwards and -1 when it points inwards: (0,0,1) with (1,-1,1) gives 1.
        EXPECT_EQ(glm::dot(vertex.normal, vertex.position), 1.0f) << "outward";
        EXPECT_TRUE(vertex.texCoord.x == 0.0f || vertex.texCoord.x == 1.0f);
        EXPECT_TRUE(vertex.texCoord.y == 0.0f || vertex.texCoord.y == 1.0f);
    }
    for (const Triangle& t : trianglesOf(mesh))
        EXPECT_GT(glm::dot(t.windingNormal(), t.a.normal), 0.0f) << "counter-clockwise seen from outside";
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(GeneratedModelTest, TheChairStandsOnTheFloorWithUnstretchedGrain)
{
    auto chair = load(chairPath);
    ASSERT_EQ(chair->meshes.size(), 1u);
    const Mesh& mesh = *chair->meshes[0];
    EXPECT_EQ(typeNames(mesh), std::vector<std::string>{"texture_diffuse"});

    float lowest = 1e9f, highest = -1e9f;
    for (const Vertex& vertex : mesh.vertices) {
        lowest = std::min(lowest, vertex.position.y);
        highest = std::max(highest, vertex.position.y);
    }
    EXPECT_EQ(lowest, -60.5f);
    // At the scale of 0.05 used below, 18 to 20 units are 0.9 to 1.0 in the scene.
    EXPECT_GE(highest - lowest, 18.0f);
    EXPECT_LE(highest - lowest, 20.0f);
    // Placed by T(-1, 1, -3) x S(0.05), the feet touch the floor at y = -2.025.
    EXPECT_NEAR(1.0f + 0.05f * lowest, -2.025f, 1e-6f);

    // Every box is 24 vertices in a row; its faces point away from its centre.
    ASSERT_EQ(mesh.vertices.size() % 24, 0u);
    for (size_t box = 0; box < mesh.vertices.size(); box += 24) {
        glm::vec3 centre(0.0f);
        // The mean of a box's vertices is its centre, because each of the 8 corners occurs three
        // times, once for each face that meets there.
        for (size_t i = box; i < box + 24; ++i)
            centre += mesh.vertices[i].position / 24.0f;
        for (size_t i = box; i < box + 24; ++i)
            EXPECT_GT(glm::dot(mesh.vertices[i].normal, mesh.vertices[i].position - centre), 0.0f) << i;
    }
    for (const Triangle& t : trianglesOf(mesh)) {
        EXPECT_GT(glm::dot(t.windingNormal(), t.a.normal), 0.0f) << "counter-clockwise seen from outside";
        glm::vec3 perU, perV;
        positionDerivatives(t, perU, perV);
        // Equal lengths mean that one unit of u covers as much surface as one of v, and the image
        // is square. The product of 0 below means that the two directions meet at a right angle,
        // so the grain is not skewed.
        EXPECT_NEAR(glm::length(perU), glm::length(perV), 1e-3f) << "square texels";
        EXPECT_NEAR(glm::dot(perU, perV), 0.0f, 1e-3f);
    }
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(GeneratedModelTest, TheFloorIsAnUpwardSquareWithThreeMapsAndATangentBasisAlongUAndV)
{
    auto floor = load(floorPath);
    ASSERT_EQ(floor->meshes.size(), 1u);
    const Mesh& mesh = *floor->meshes[0];
    EXPECT_EQ(typeNames(mesh), (std::vector<std::string>{"texture_diffuse", "texture_normal", "texture_height"}));
    std::vector<std::string> files;
    for (const MeshTexture& texture : mesh.textures)
        files.push_back(texture.path.C_Str());
    // Compared in the same order as the type names above, which ties each file to its type.
    EXPECT_EQ(files, (std::vector<std::string>{"floor_diffuse.png", "floor_normal.png", "floor_height.png"}));

    glm::vec2 lowUv(1e9f), highUv(-1e9f);
    for (const Vertex& vertex : mesh.vertices) {
        EXPECT_EQ(vertex.position.y, 0.0f);
        EXPECT_EQ(std::abs(vertex.position.x), 1.0f);
        EXPECT_EQ(std::abs(vertex.position.z), 1.0f);
        EXPECT_EQ(vertex.normal, glm::vec3(0, 1, 0));
        lowUv = glm::min(lowUv, vertex.texCoord);
        highUv = glm::max(highUv, vertex.texCoord);
    }
    // Only the span is fixed, so the coordinates may start at any offset.
    EXPECT_EQ(highUv - lowUv, glm::vec2(8.0f, 8.0f)) << "the tiles repeat eight times across";

    ASSERT_EQ(trianglesOf(mesh).size(), 2u);
    for (const Triangle& t : trianglesOf(mesh)) {
        EXPECT_GT(t.windingNormal().y, 0.0f) << "counter-clockwise seen from above";
        glm::vec3 perU, perV;
        positionDerivatives(t, perU, perV);
        for (const Vertex& vertex : {t.a, t.b, t.c}) {
            // A zero vector cannot be normalised: the checks below would then compare NaN.
            ASSERT_GT(glm::length(vertex.tangent), 0.5f);
            ASSERT_GT(glm::length(vertex.bitangent), 0.5f);
            EXPECT_NEAR(glm::dot(glm::normalize(vertex.tangent), glm::normalize(perU)), 1.0f, 1e-5f);
            EXPECT_NEAR(glm::dot(glm::normalize(vertex.bitangent), glm::normalize(perV)), 1.0f, 1e-5f);
            // Here the vectors are taken as stored, so their lengths count too. A tangent (1,0,0)
            // and a bitangent (0,0,-1) give (0,1,0), the floor's normal; a mirrored basis would
            // give -1.
            EXPECT_NEAR(glm::dot(glm::cross(vertex.tangent, vertex.bitangent), vertex.normal), 1.0f, 1e-5f)
                << "right-handed";
        }
    }
    EXPECT_TRUE(gl.errors().empty());
}

// Draws one repeat of the floor straight from above, turning the normal map
// into world space through the mesh's own T, B and N as a scene shader would,
// and checks that the surface leans away from wherever the height map rises.
TEST_F(GeneratedModelTest, TheFloorNormalMapLeansAwayFromRisingGroundInWorldSpace)
{
    TempDir dir;
    const std::string floorVertexSource = R"(#version 430 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 bitangent;
uniform mat4 viewProjection;
out vec2 uv;
out mat3 tangentToWorld;
void main()
{
    uv = texCoord;
    tangentToWorld = mat3(normalize(tangent), normalize(bitangent), normalize(normal));
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";
    // Writes the world normal into the colour and the height into alpha, so a single read gives
    // both for the same pixel.
    const std::string floorFragmentSource = R"(#version 430 core
in vec2 uv;
in mat3 tangentToWorld;
uniform sampler2D texture_normal1;
uniform sampler2D texture_height1;
out vec4 colour;
void main()
{
    vec3 n = normalize(tangentToWorld * (texture(texture_normal1, uv).xyz * 2.0 - 1.0));
    colour = vec4(n, texture(texture_height1, uv).r);
}
)";
    Shader shader = shaderFromSources(dir, floorVertexSource, floorFragmentSource);
    auto floor = load(floorPath);
    ASSERT_EQ(floor->meshes.size(), 1u);

    // One texel per pixel: the floor spans 8 repeats over 2 units, so 0.25 units fill the target.
    constexpr int size = 512;
    GLuint target = 0, framebuffer = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    // Float components keep the negative parts of a normal, which an ordinary 8-bit target would
    // clamp to 0.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA32F, size, size);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    glViewport(0, 0, size, size);
    // With back faces culled, a floor wound the wrong way as seen from above would not be drawn.
    glEnable(GL_CULL_FACE);

    // Seen from above with +x to the right and -z up the screen.
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 10, 0), glm::vec3(0), glm::vec3(0, 0, -1));
    // The view's y is the world's -z, so this frames the corner with x from -1 to -0.75 and z from
    // 1 to 0.75. The floor lies 10 units from the eye, between the near and far planes.
    const glm::mat4 projection = glm::ortho(-1.0f, -0.75f, -1.0f, -0.75f, 0.1f, 100.0f);
    shader.activate();
    shader.setUniformMat4("viewProjection", projection * view);
    // The draw binds the maps and sets the texture_normal1 and texture_height1 samplers the
    // fragment stage reads.
    floor->meshes[0]->draw(shader);

    std::vector<glm::vec4> pixels(size * size); // bottom row first
    glReadPixels(0, 0, size, size, GL_RGBA, GL_FLOAT, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_CULL_FACE);
    auto at = [&](int x, int y) { return pixels[size_t(y * size + x)]; };

    int steep = 0, agreeing = 0;
    // The outermost pixels are left out, since their neighbours lie outside the target and `at`
    // does not wrap.
    for (int y = 1; y < size - 1; ++y) {
        for (int x = 1; x < size - 1; ++x) {
            const glm::vec3 normal(at(x, y));
            ASSERT_GT(normal.y, 0.3f) << "drawn and facing up at " << x << "," << y;
            const float risingToRight = at(x + 1, y).w - at(x - 1, y).w; // towards +x
            const float risingUpScreen = at(x, y + 1).w - at(x, y - 1).w; // towards -z
            // Heights run from 0 to 1 here: 0.03 is 7.65 steps of 255, close to the 8 used on the
            // image itself.
            if (std::abs(risingToRight) > 0.03f) {
                ++steep;
                agreeing += (risingToRight > 0) == (normal.x < 0) ? 1 : 0;
            }
            if (std::abs(risingUpScreen) > 0.03f) {
                ++steep;
                // The sign is the reverse of the one for x: up the screen is -z, so leaning away
                // from ground that rises that way means a positive z.
                agreeing += (risingUpScreen > 0) == (normal.z > 0) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(steep, 10000);
    // One disagreement in a hundred is allowed, where the test on the image files allows none.
    EXPECT_GE(agreeing, steep * 99 / 100);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &target);
    EXPECT_TRUE(gl.errors().empty());
}

} // namespace
