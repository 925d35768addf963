/*
 * Loads small model files, written on the spot, through Model on a live GL context and checks the
 * printed lines, vertices, mesh order, textures, matrices and drawn triangles. The fixture puts
 * images and one material library in a temporary folder; a test adds geometry that names those
 * materials, loads it with stdout captured, then looks at the model or reads the state back from
 * GL. Tests of the matrices alone load a file that does not exist, since transforms need no
 * meshes. One test moves the process to another working directory and must move it back.
 */
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include "asset_fixtures.h"
#include "assets/model.h"
#include "support/gl_context.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

// The texture coordinates differ from corner to corner, so a mix-up or a missed flip of v shows in
// the vertices.
const char* const triangleGeometry = "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                     "vt 0 0\nvt 1 0\nvt 0 1\n"
                                     "vn 0 0 1\n";
// OBJ indices start at 1 and count over the whole file, not per object, so this same line serves
// both objects of a file.
const char* const triangleFace = "f 1/1/1 2/2/1 3/3/1\n";

// Two objects, A and B, one triangle each, with the given materials.
std::string twoObjects(const std::string& materialA, const std::string& materialB)
{
    return std::string("mtllib materials.mtl\n") + triangleGeometry + "o A\nusemtl " + materialA + "\n" +
           triangleFace + "o B\nusemtl " + materialB + "\n" + triangleFace;
}

// Wood and Bumpy ask for one image under two types, and Both asks for it twice in one material.
// Full lists its maps out of the expected order, so the order found can't come from the file. Lost
// names an image that SetUp does not write, and Plain has none.
const char* const materials = "newmtl Wood\nKd 1 1 1\nmap_Kd shared.png\n"
                              "newmtl Bumpy\nKd 1 1 1\nnorm shared.png\n"
                              "newmtl Both\nKd 1 1 1\nmap_Kd shared.png\nnorm shared.png\n"
                              "newmtl Full\nKd 1 1 1\nmap_Ks s.png\nmap_bump h.png\nnorm n.png\nmap_Kd d.png\n"
                              "newmtl Lost\nKd 1 1 1\nmap_Kd missing.png\n"
                              "newmtl Plain\nKd 1 1 1\n";

// Keeps the mesh's order and any repeats, so two meshes can be compared entry by entry.
std::vector<GLuint> textureIds(const Mesh& mesh)
{
    std::vector<GLuint> ids;
    for (const MeshTexture& texture : mesh.textures)
        ids.push_back(texture.textureId);
    return ids;
}

class ModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test before its body when there is no context; Model and the shaders need one.
        ASSERT_TRUE(gl.ok());
        // Each image is 2 by 2 with 3 channels, hence 12 bytes. missing.png is left out on
        // purpose.
        for (const char* image : {"shared.png", "s.png", "h.png", "n.png", "d.png"})
            writeTestPng(dir, image, 2, 2, 3, std::vector<unsigned char>(12, 128));
        dir.write("materials.mtl", materials);
    }

    // Imports the file, returning the model and what it printed.
    std::unique_ptr<Model> load(const std::string& path, std::string& output)
    {
        // The import runs inside Model's constructor, so the capture has to start before it.
        testing::internal::CaptureStdout();
        auto model = std::make_unique<Model>(path);
        output = testing::internal::GetCapturedStdout();
        return model;
    }

    // Declared first and so destroyed last. The models are locals of the tests and go earlier
    // still, while the context can free their buffers and textures.
    GlContext gl;
    TempDir dir;
};

TEST_F(ModelTest, TheLoadLineComesFirstAndAFailedImportLeavesNoMeshes)
{
    dir.write("scene.xyz", "not a model format at all");
    dir.write("empty.obj", "");
    // Three ways to fail: no file, a format the importer does not know, and a known format with
    // nothing in it.
    for (const char* name : {"missing.obj", "scene.xyz", "empty.obj"}) {
        std::string output;
        auto model = load(dir.file(name), output);
        const std::vector<std::string> lines = splitLines(output);
        // Fatal, because lines[1] is read below.
        ASSERT_EQ(lines.size(), 2u) << output;
        EXPECT_EQ(lines[0], "Loading model at path: " + dir.file(name));
        EXPECT_EQ(lines[1].rfind("Assimp error ", 0), 0u) << lines[1];
        EXPECT_GT(lines[1].size(), std::string("Assimp error ").size()) << "the importer's reason follows";
        EXPECT_TRUE(model->meshes.empty()) << name;
        // The directory stays empty too, so it is set only once an import has succeeded.
        EXPECT_TRUE(model->file->modelDirectory.empty()) << name;
    }
}

TEST_F(ModelTest, AModelWithoutMeshesStillSetsItsMatricesAndDrawsNothing)
{
    std::string output;
    auto model = load(dir.file("missing.obj"), output);
    model->scale(glm::vec3(2.0f), 1.0f);
    // The colour is constant, so the draw needs no texture.
    Shader shader = shaderFromSources(dir, meshVertexSource, "#version 430 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
    shader.activate();

    // The draw must still run with no meshes: it sends the two matrices read back below.
    EXPECT_EQ(trianglesDrawn([&] { model->draw(shader); }), 0u);

    GLfloat sent[16] = {};
    glGetUniformfv(shader.programId, glGetUniformLocation(shader.programId, "model"), sent);
    EXPECT_EQ(sent[0], 2.0f);
    glGetUniformfv(shader.programId, glGetUniformLocation(shader.programId, "normalMat"), sent);
    // The normal matrix is the inverse transpose, so a scale of 2 becomes 1 / 2.
    EXPECT_EQ(sent[0], 0.5f);
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(ModelTest, VerticesTakeWhatTheFileHasAndZeroesForTheRest)
{
    dir.write("full.obj", std::string(triangleGeometry) + triangleFace);
    dir.write("bare.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");

    std::string output;
    auto full = load(dir.file("full.obj"), output);
    ASSERT_EQ(full->meshes.size(), 1u) << output;
    const std::vector<Vertex>& vertices = full->meshes[0]->vertices;
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[1].position, glm::vec3(1, 0, 0));
    EXPECT_EQ(vertices[1].normal, glm::vec3(0, 0, 1));
    // Corner 1 has vt 1 0, which gives (1, 1 - 0). Corner 2 below has vt 0 1, which gives (0, 1 -
    // 1).
    EXPECT_EQ(vertices[1].texCoord, glm::vec2(1, 1)) << "v is flipped to 1 - v";
    EXPECT_EQ(vertices[2].texCoord, glm::vec2(0, 0));
    // u grows along +x, the flipped v along -y.
    EXPECT_NEAR(glm::dot(glm::normalize(vertices[0].tangent), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
    // Only the direction is checked, hence the normalize. From corner 0 to corner 2, y rises from
    // 0 to 1 while the flipped v falls from 1 to 0, so v grows towards -y.
    EXPECT_NEAR(glm::dot(glm::normalize(vertices[0].bitangent), glm::vec3(0, -1, 0)), 1.0f, 1e-5f);
    EXPECT_EQ(full->meshes[0]->indices, (std::vector<GLuint>{0, 1, 2}));

    auto bare = load(dir.file("bare.obj"), output);
    ASSERT_EQ(bare->meshes.size(), 1u) << output;
    // With no normals or texture coordinates in the file, none are made up: the fields must hold
    // zeroes, not leftover memory. Tangents can't be worked out either without texture
    // coordinates.
    for (const Vertex& vertex : bare->meshes[0]->vertices) {
        EXPECT_EQ(vertex.normal, glm::vec3(0.0f));
        EXPECT_EQ(vertex.texCoord, glm::vec2(0.0f));
        EXPECT_EQ(vertex.tangent, glm::vec3(0.0f));
        EXPECT_EQ(vertex.bitangent, glm::vec3(0.0f));
    }
    EXPECT_EQ(bare->meshes[0]->vertices[2].position, glm::vec3(0, 1, 0));
}

// glTF keeps a node tree with meshes on inner nodes, which OBJ cannot express.
TEST_F(ModelTest, MeshesFollowTheNodeTreeDepthFirstWithANodesOwnMeshesFirst)
{
    // Mesh 0 lies at x = 0, mesh 1 at x = 10; the root holds mesh 1, both children mesh 0.
    std::vector<float> positions;
    // Two triangles of three corners and three floats make 18 floats, 72 bytes. That is the
    // buffer's byteLength below, split into views of 36 bytes each.
    for (float x : {0.0f, 10.0f})
        positions.insert(positions.end(), {x, 0, 0, x + 1, 0, 0, x, 1, 0});
    // The length is passed explicitly because the floats contain zero bytes, which would end a
    // plain C string.
    dir.write("triangles.bin", std::string(reinterpret_cast<const char*>(positions.data()), positions.size() * 4));
    dir.write("tree.gltf", R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 1, "children": [1, 2]}, {"mesh": 0}, {"mesh": 0}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]},
             {"primitives": [{"attributes": {"POSITION": 1}}]}],
  "buffers": [{"uri": "triangles.bin", "byteLength": 72}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                  {"buffer": 0, "byteOffset": 36, "byteLength": 36}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3", "min": [10, 0, 0], "max": [11, 1, 0]}]
})");
    std::string output;
    auto model = load(dir.file("tree.gltf"), output);
    // Three, not two: a mesh counts once for each node that refers to it, not once for its
    // definition in the file.
    ASSERT_EQ(model->meshes.size(), 3u) << output;
    std::vector<float> firstX;
    for (const auto& mesh : model->meshes)
        firstX.push_back(mesh->vertices.at(0).position.x);
    // The root's mesh 1 at x = 10 comes first, then mesh 0 for each child. Taking the meshes in
    // file order would put a 0 in front.
    EXPECT_EQ(firstX, (std::vector<float>{10, 0, 0}));
    EXPECT_NE(model->meshes[1]->vertexArray, model->meshes[2]->vertexArray) << "each reference is its own mesh";
}

TEST_F(ModelTest, PointsAndLinesAreLeftOutOfTheTriangles)
{
    // Two triangles of a square, with a line and a lone point between them. Both must vanish
    // without splitting the triangles into two meshes or upsetting their order.
    dir.write("mixed.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 2 0\n"
                           "f 1 2 3\nl 3 4\np 5\nf 1 3 4\n");
    std::string output;
    auto model = load(dir.file("mixed.obj"), output);
    ASSERT_EQ(model->meshes.size(), 1u) << output;
    const Mesh& mesh = *model->meshes[0];
    // Two triangles give 6 indices. Fatal, as the loop below reads exactly that many.
    ASSERT_EQ(mesh.indices.size(), 6u);
    const glm::vec3 expected[6] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Corners are looked up through the indices, so the test does not depend on whether equal
    // vertices are joined or how they are numbered.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(mesh.vertices[mesh.indices[i]].position, expected[i]) << "corner " << i;
}

TEST_F(ModelTest, TheDirectoryIsThePathUpToItsLastSlash)
{
    // Only the forward slash divides a path; a backslash is part of a name. Without any slash the
    // whole path is taken as the directory, so floor.obj looks for its texture at
    // floor.obj/tex.png.
    const struct {
        std::string path, directory;
    } cases[] = {
        {"models/floor/floor.obj", "models/floor"},
        {"floor.obj", "floor.obj"},
        {"./deep/er/model.obj", "./deep/er"},
        {"back\\slash/model.obj", "back\\slash"},
    };
    const std::string objText = "mtllib local.mtl\n" + std::string(triangleGeometry) + "usemtl Tex\n" + triangleFace;
    char previous[4096];
    // The working directory belongs to the whole process, so it is kept here and restored at the
    // end for later tests. A fatal assertion added in between would skip that return.
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    for (const auto& c : cases) {
        dir.write(c.path, objText);
        // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the folder is empty and
        // the files land at the top. With models/floor/floor.obj it is models/floor/, slash
        // included.
        const std::string folder = c.path.substr(0, c.path.rfind('/') + 1);
        dir.write(folder + "local.mtl", "newmtl Tex\nmap_Kd tex.png\n");
        writeTestPng(dir, folder + "tex.png", 1, 1, 3, {1, 2, 3});

        std::string output;
        auto model = load(c.path, output);
        EXPECT_EQ(model->file->modelDirectory, c.directory) << c.path;
        const bool found = c.path.find('/') != std::string::npos;
        // The message must appear exactly when the path has no slash; in the other cases the image
        // is found beside the model.
        EXPECT_EQ(output.find("Texture failed to load " + c.directory + "/tex.png") != std::string::npos, !found)
            << output;
    }
    ASSERT_EQ(chdir(previous), 0);
}

TEST_F(ModelTest, EachTextureFileIsLoadedOncePerModel)
{
    // The four files differ only in their materials: the same one twice, one image under two
    // types, one image twice in a single mesh, and an image that can't be loaded.
    dir.write("same.obj", twoObjects("Wood", "Wood"));
    dir.write("crossed.obj", twoObjects("Wood", "Bumpy"));
    dir.write("both.obj", twoObjects("Both", "Plain"));
    dir.write("lost.obj", twoObjects("Lost", "Lost"));

    std::string output;
    auto same = load(dir.file("same.obj"), output);
    ASSERT_EQ(same->meshes.size(), 2u) << output;
    EXPECT_EQ(same->file->textureCache.size(), 1u);
    EXPECT_EQ(textureIds(*same->meshes[0]), textureIds(*same->meshes[1]));

    auto crossed = load(dir.file("crossed.obj"), output);
    ASSERT_EQ(crossed->meshes.size(), 2u) << output;
    // Wood asks for shared.png as diffuse, then Bumpy asks for it as normal. The cache goes by
    // file and not by type, so Bumpy's mesh gets the first entry with its diffuse type.
    EXPECT_EQ(crossed->file->textureCache.size(), 1u);
    EXPECT_EQ(typeNames(*crossed->meshes[1]), std::vector<std::string>{"texture_diffuse"})
        << "kept under the type of its first request";
    EXPECT_EQ(textureIds(*crossed->meshes[0]), textureIds(*crossed->meshes[1]));

    auto both = load(dir.file("both.obj"), output);
    ASSERT_EQ(both->meshes.size(), 2u) << output;
    // The mesh still lists two textures, one per request, but both are the same cached one.
    EXPECT_EQ(typeNames(*both->meshes[0]), (std::vector<std::string>{"texture_diffuse", "texture_diffuse"}));
    EXPECT_EQ(textureIds(*both->meshes[0])[0], textureIds(*both->meshes[0])[1]);
    EXPECT_TRUE(both->meshes[1]->textures.empty());

    auto lost = load(dir.file("lost.obj"), output);
    ASSERT_EQ(lost->meshes.size(), 2u) << output;
    EXPECT_EQ(splitLines(output), (std::vector<std::string>{"Loading model at path: " + dir.file("lost.obj"),
                                                            "Texture failed to load " + dir.file("missing.png")}))
        << "a failed file is not tried again";
    // A failed load still leaves a GL name in the mesh, so the name alone doesn't tell whether the
    // image was read.
    EXPECT_NE(textureIds(*lost->meshes[0])[0], 0u);
    EXPECT_EQ(textureIds(*lost->meshes[0]), textureIds(*lost->meshes[1]));

    // Models share nothing: the same file is loaded again.
    auto again = load(dir.file("same.obj"), output);
    ASSERT_EQ(again->meshes.size(), 2u) << output;
    // The first model is still alive, so GL can't have handed its names out again: different names
    // mean separate textures.
    EXPECT_NE(textureIds(*again->meshes[0]), textureIds(*same->meshes[0]));
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(ModelTest, TexturesComeInDiffuseSpecularNormalHeightOrder)
{
    dir.write("full.obj", twoObjects("Full", "Full"));
    std::string output;
    auto model = load(dir.file("full.obj"), output);
    ASSERT_EQ(model->meshes.size(), 2u) << output;
    // The material lists specular, height, normal, diffuse. The order here comes from the order in
    // which the types are asked for.
    EXPECT_EQ(typeNames(*model->meshes[0]), (std::vector<std::string>{"texture_diffuse", "texture_specular",
                                                                      "texture_normal", "texture_height"}));
    std::vector<std::string> references;
    for (const MeshTexture& texture : model->file->textureCache)
        references.push_back(texture.path.C_Str());
    // The cache fills in the order of the requests, and the second object, with the same material,
    // adds nothing to it.
    EXPECT_EQ(references, (std::vector<std::string>{"d.png", "s.png", "n.png", "h.png"}));
}

TEST_F(ModelTest, TransformsMultiplyOnTheRight)
{
    std::string output;
    // The import fails, but the matrix starts as the identity and takes transforms as usual.
    auto model = load(dir.file("missing.obj"), output);

    model->translate({1, 0, 0}, 1.0f);
    model->rotate(glm::half_pi<float>(), {0, 1, 0}, 1.0f);
    // The last transform acts on the point first: the quarter turn about y takes (1, 0, 0) to (0,
    // 0, -1), and the translation then gives (1, 0, -1). Multiplied on the left, the result would
    // be (0, 0, -2).
    const glm::vec4 moved = model->modelMatrix * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(moved.x, 1.0f, 1e-6f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-6f);
    EXPECT_NEAR(moved.z, -1.0f, 1e-6f);

    const glm::mat4 exactlyOneRadian = glm::rotate(glm::mat4(1.0f), 1.0f, glm::vec3(0, 1, 0));
    // The angle is multiplied by the last argument, 2 * 0.5 = 1 radian. The axis of length 5 must
    // give the same matrix, so its length has no effect.
    for (glm::vec3 axis : {glm::vec3(0, 1, 0), glm::vec3(0, 5, 0)}) {
        auto spun = load(dir.file("missing.obj"), output);
        spun->rotate(2.0f, axis, 0.5f);
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(spun->modelMatrix[column][row], exactlyOneRadian[column][row], 1e-6f) << axis.y;
    }

    auto placed = load(dir.file("missing.obj"), output);
    placed->translate({2, 4, 6}, 0.5f);
    // The last argument multiplies the factors themselves, so {2, 4, 6} at 0.5 scales by (1, 2,
    // 3).
    placed->scale({2, 4, 6}, 0.5f);
    placed->rotate(0.3f, {0, 0, 1}, 1.0f);
    // The scale is uneven, so swapping it with the rotation would give another matrix; a uniform
    // scale would hide a wrong order.
    const glm::mat4 expected = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(1, 2, 3)) *
                               glm::rotate(glm::mat4(1.0f), 0.3f, glm::vec3(0, 0, 1));
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(placed->modelMatrix[column][row], expected[column][row], 1e-6f);
}

TEST_F(ModelTest, DrawSendsTheModelAndNormalMatricesAndDrawsEveryMesh)
{
    dir.write("same.obj", twoObjects("Wood", "Wood"));
    std::string output;
    auto model = load(dir.file("same.obj"), output);
    ASSERT_EQ(model->meshes.size(), 2u) << output;
    model->translate({3, 0, 0}, 1.0f);
    model->scale({2, 2, 2}, 1.0f);
    Shader shader = shaderFromSources(dir, meshVertexSource,
                                      "#version 430 core\nin vec2 uv;\nuniform sampler2D texture_diffuse1;\n"
                                      "out vec4 c;\nvoid main() { c = texture(texture_diffuse1, uv); }\n");
    shader.activate();

    EXPECT_EQ(trianglesDrawn([&] { model->draw(shader); }), 2u);

    GLfloat modelSent[16] = {};
    GLfloat normalSent[16] = {};
    glGetUniformfv(shader.programId, glGetUniformLocation(shader.programId, "model"), modelSent);
    glGetUniformfv(shader.programId, glGetUniformLocation(shader.programId, "normalMat"), normalSent);
    // Computed here from the model's matrix, so the values sent are compared with a small
    // tolerance, while the model matrix itself must arrive unchanged.
    const glm::mat4 normalMatrix = glm::transpose(glm::inverse(model->modelMatrix));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(modelSent[i], glm::value_ptr(model->modelMatrix)[i]) << i;
        EXPECT_NEAR(normalSent[i], glm::value_ptr(normalMatrix)[i], 1e-6f) << i;
    }
    // Only the upper 3 by 3 part is checked against fixed numbers: 1 / 2 on the diagonal from the
    // scale of 2. The translation ends up in the bottom row, as -3 / 2 in element 3, outside this
    // part.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(normalSent[column * 4 + row], column == row ? 0.5f : 0.0f, 1e-6f);
    EXPECT_TRUE(gl.errors().empty());
}

// Debian's Assimp writes through a null material for a texture statement
// before the first "newmtl" of a material library (found by
// fuzz/model_mtl_fuzz; inputs in fuzz/regressions/model_mtl). Such a library is
// refused with one line, and the model comes in without its materials.
TEST_F(ModelTest, AMaterialLibraryWithATextureBeforeItsFirstMaterialIsRefused)
{
    const std::string geometry = std::string(triangleGeometry) + "usemtl Wood\n" + triangleFace;
    // The texture statement stands before newmtl, after a comment and an empty line, so a check of
    // the first line alone would miss it.
    dir.write("early.mtl", "# comment\n\nmap_Kd shared.png\nnewmtl Wood\nKd 1 1 1\nmap_Kd shared.png\n");
    dir.write("early.obj", "mtllib early.mtl\n" + geometry);
    // A comment and a line of blanks are not statements, so this library starts with its newmtl
    // and must be accepted.
    dir.write("late.mtl", "# comment\n  \nnewmtl Wood\nKd 1 1 1\nmap_Kd shared.png\n");
    dir.write("late.obj", "mtllib late.mtl\n" + geometry);

    std::string output;
    auto refused = load(dir.file("early.obj"), output);
    const std::vector<std::string> lines = splitLines(output);
    ASSERT_EQ(lines.size(), 2u) << output;
    EXPECT_EQ(lines[1], "Material file refused, a statement comes before its first newmtl: " + dir.file("early.mtl"));
    // The geometry survives: usemtl Wood finds no material, and the mesh simply has no textures.
    ASSERT_EQ(refused->meshes.size(), 1u);
    EXPECT_TRUE(refused->meshes[0]->textures.empty());

    auto accepted = load(dir.file("late.obj"), output);
    // Just the load line, so neither a refusal nor a failed texture was reported.
    EXPECT_EQ(splitLines(output).size(), 1u) << output;
    ASSERT_EQ(accepted->meshes.size(), 1u);
    EXPECT_EQ(accepted->meshes[0]->textures.size(), 1u);
    EXPECT_TRUE(gl.errors().empty());
}

} // namespace
