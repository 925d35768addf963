// Models placed through a library: each file imported once, its meshes and
// textures shared by the models placed from it and freed with the last.
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "asset_fixtures.h"
#include "assets/model_library.h"
#include "support/gl_context.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

// Two triangles, one with a texture that loads, one with a texture that does not.
const char* const objText = "mtllib box.mtl\n"
                            "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\n"
                            "o A\nusemtl Wood\nf 1/1/1 2/2/1 3/3/1\n"
                            "o B\nusemtl Lost\nf 1/1/1 2/2/1 3/3/1\n";
const char* const mtlText = "newmtl Wood\nKd 1 1 1\nmap_Kd wood.png\n"
                            "newmtl Lost\nKd 1 1 1\nmap_Kd missing.png\n";

// Each test gets a fixture of its own and so an empty library: no file imported by one test is
// already there for the next.
class ModelLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.ok());
        dir.write("box.obj", objText);
        dir.write("box.mtl", mtlText);
        // 2 x 2 pixels of 3 channels make the 12 bytes, all of one grey.
        writeTestPng(dir, "wood.png", 2, 2, 3, std::vector<unsigned char>(12, 200));
        dir.write("other.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
        // The face asks for vertex 9 where the file has three, which makes the import fail.
        dir.write("spoilt.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n");
    }

    // Places each path in turn, returning the models and what was printed.
    std::vector<std::unique_ptr<Model>> place(const std::vector<std::string>& names, std::string& printed)
    {
        // GoogleTest allows one capture of stdout at a time, so a test must not call this while it
        // captures on its own.
        testing::internal::CaptureStdout();
        std::vector<std::unique_ptr<Model>> models;
        for (const std::string& name : names)
            models.push_back(library.place(dir.file(name)));
        printed = testing::internal::GetCapturedStdout();
        return models;
    }

    // Members are destroyed in reverse order, so the library goes while the context is still
    // there. The tests' models are locals and go before either.
    GlContext gl;
    TempDir dir;
    ModelLibrary library;
};

TEST_F(ModelLibraryTest, AFileIsImportedOnceAndItsModelsShareItsMeshesAndTextures)
{
    std::string printed;
    // Another file comes between the first box.obj and its repeats, so remembering just the last
    // import would not be enough. Models 0, 2 and 3 are box.obj, model 1 is other.obj.
    const auto models = place({"box.obj", "other.obj", "box.obj", "box.obj"}, printed);
    // Each import prints its line, then its own: once for each file.
    EXPECT_EQ(splitLines(printed), (std::vector<std::string>{
                                       "Loading model at path: " + dir.file("box.obj"),
                                       "Texture failed to load " + dir.file("missing.png"),
                                       "Loading model at path: " + dir.file("other.obj"),
                                   }));
    ASSERT_EQ(models[0]->meshes.size(), 2u);
    for (size_t i : {2u, 3u}) {
        EXPECT_EQ(models[i]->file, models[0]->file);
        // Comparing addresses shows one shared list; equal copies would fail here.
        EXPECT_EQ(&models[i]->meshes, &models[0]->meshes);
    }
    EXPECT_NE(models[1]->file, models[0]->file);
    // The texture that failed has its entry too, beside the one that loaded.
    EXPECT_EQ(models[0]->file->textureCache.size(), 2u);
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(ModelLibraryTest, ModelsSharingAFileDrawItsMeshesEachWithItsOwnMatrix)
{
    std::string printed;
    const auto models = place({"box.obj", "box.obj"}, printed);
    // Each model is changed in a different way, so a matrix shared through the file would fail
    // both comparisons below.
    models[0]->translate({3, 0, 0}, 1.0f);
    models[1]->scale({2, 2, 2}, 1.0f);
    EXPECT_EQ(models[0]->modelMatrix, glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, 0)));
    EXPECT_EQ(models[1]->modelMatrix, glm::scale(glm::mat4(1.0f), glm::vec3(2)));

    Shader shader = shaderFromSources(dir, meshVertexSource,
                                      "#version 430 core\nin vec2 uv;\nuniform sampler2D texture_diffuse1;\n"
                                      "out vec4 c;\nvoid main() { c = texture(texture_diffuse1, uv); }\n");
    shader.activate();
    for (const auto& model : models) {
        // One triangle from each of the two meshes: the one whose texture is missing is drawn as
        // well.
        EXPECT_EQ(trianglesDrawn([&] { model->draw(shader); }), 2u);
        GLfloat sent[16] = {};
        // A uniform keeps its last value in the program, so this reads what the draw just sent.
        glGetUniformfv(shader.programId, glGetUniformLocation(shader.programId, "model"), sent);
        // The matrix is stored by columns: element 12 is the shift along x (3, then 0) and element
        // 0 the scale along x (1, then 2).
        EXPECT_EQ(sent[12], model->modelMatrix[3][0]);
        EXPECT_EQ(sent[0], model->modelMatrix[0][0]);
    }
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(ModelLibraryTest, TheMeshesAndTexturesGoOnceWithTheLastModelThatDrawsThem)
{
    std::string printed;
    auto models = place({"box.obj", "box.obj"}, printed);
    // The GL names are copied out now, since no model will be left to ask once both are gone.
    const GLuint vertexArray = models[0]->meshes[0]->vertexArray;
    std::vector<GLuint> textures;
    // Wood is met before Lost, so textures[0] is the one that loaded; the check after the first
    // reset relies on that order.
    for (const MeshTexture& texture : models[0]->file->textureCache)
        textures.push_back(texture.textureId);
    ASSERT_EQ(textures.size(), 2u);

    // The second model still holds the file, so nothing may be freed yet.
    models[0].reset();
    EXPECT_TRUE(glIsVertexArray(vertexArray));
    // The texture that loaded; the one that did not has a name but was never bound.
    EXPECT_TRUE(glIsTexture(textures[0]));
    models[1].reset();
    EXPECT_FALSE(glIsVertexArray(vertexArray));
    for (GLuint texture : textures)
        EXPECT_FALSE(glIsTexture(texture)) << texture;
    EXPECT_TRUE(gl.errors().empty());

    // Once freed, the file is imported again the next time it is placed.
    models = place({"box.obj"}, printed);
    // The loading line and the missing texture's line: a file still kept by the library would have
    // printed neither.
    EXPECT_EQ(splitLines(printed).size(), 2u) << printed;
    EXPECT_EQ(models[0]->meshes.size(), 2u);
}

TEST_F(ModelLibraryTest, AFileThatFailsIsReportedOnceAndItsModelsDrawNothing)
{
    std::string printed;
    const auto models = place({"spoilt.obj", "spoilt.obj", "spoilt.obj"}, printed);
    const std::vector<std::string> lines = splitLines(printed);
    // Three placements but one import: the failure is shared like a success while its models live.
    ASSERT_EQ(lines.size(), 2u) << printed;
    EXPECT_EQ(lines[0], "Loading model at path: " + dir.file("spoilt.obj"));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the text.
    EXPECT_EQ(lines[1].rfind("Assimp error ", 0), 0u) << lines[1];
    for (const auto& model : models)
        EXPECT_TRUE(model->meshes.empty());
    EXPECT_TRUE(gl.errors().empty());
}

} // namespace
