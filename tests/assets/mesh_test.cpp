/*
 * Checks what a Mesh does in OpenGL, by reading the state back from the context. The tests follow
 * a mesh through its life: the upload of vertices and indices, the naming and binding of its
 * textures at a draw, the triangles drawn, the deletion, and the edge lines with buffers of their
 * own. Shaders come from sources written for the test, and the number of primitives from a query
 * round the draw.
 */
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "asset_fixtures.h"
#include "assets/edge_list.h"
#include "assets/mesh.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"

namespace {

// Position and texture coordinates differ from vertex to vertex, so a shifted or repeated upload
// shows: vertex 2 is at (2, 2.5, -2) with the coordinates (0.5, -1).
std::vector<Vertex> threeVertices()
{
    std::vector<Vertex> vertices(3);
    for (int i = 0; i < 3; ++i) {
        const float f = float(i);
        vertices[size_t(i)] = {{f, f + 0.5f, -f}, {0, 0, 1}, {f * 0.25f, 1 - f}, {1, 0, 0}, {0, 1, 0}};
    }
    return vertices;
}

// Makes a white texture and leaves it bound to the active unit. Each call gives a new name, by
// which the tests tell the textures apart.
GLuint onePixelTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return texture;
}

class MeshTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gl.ok()); }

    GlContext gl;
    TempDir dir;
};

TEST_F(MeshTest, UploadsTheVerticesAndIndicesWithTheFiveAttributes)
{
    const std::vector<Vertex> vertices = threeVertices();
    Mesh mesh(vertices, {0, 1, 2}, {});
    ASSERT_NE(mesh.vertexArray, 0u);

    glBindVertexArray(mesh.vertexArray);
    // Offsets in bytes, at 4 bytes a float: the position takes 12, the normal 12, the texture
    // coordinates 8 and the tangent 12, so the bitangent starts at 44. With its own 12 the stride
    // is 56.
    const struct {
        GLint components;
        GLintptr offset;
    } expected[] = {{3, 0}, {3, 12}, {2, 24}, {3, 32}, {3, 44}};
    for (GLuint location = 0; location < 5; ++location) {
        // The starting values differ from the expected ones, `normalized` beginning at 1 for that
        // reason, so a query that wrote nothing cannot pass. Only `buffer` and `offset` have to be
        // read with care: location 0 does expect the offset 0.
        GLint enabled = 0, size = 0, stride = 0, type = 0, normalized = 1, buffer = 0;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        void* offset = nullptr;
        glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
        EXPECT_EQ(enabled, GL_TRUE) << location;
        EXPECT_EQ(size, expected[location].components) << location;
        EXPECT_EQ(stride, 56) << location;
        EXPECT_EQ(GLenum(type), GLenum(GL_FLOAT)) << location;
        EXPECT_EQ(normalized, GL_FALSE) << location;
        EXPECT_EQ(GLuint(buffer), mesh.vertexBuffer) << location;
        EXPECT_EQ(reinterpret_cast<GLintptr>(offset), expected[location].offset) << location;
    }
    GLint elementBuffer = 0;
    // This binding belongs to the vertex array, so it shows the mesh's own index buffer only while
    // its array is bound, as it is from above.
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    EXPECT_EQ(GLuint(elementBuffer), mesh.indexBuffer) << "the vertex array records its index buffer";

    std::vector<Vertex> uploaded(3);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    // Three vertices of 56 bytes, 168 in all, compared byte for byte with the source.
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, 3 * 56, uploaded.data());
    EXPECT_EQ(std::memcmp(uploaded.data(), vertices.data(), 3 * 56), 0);
    GLuint indices[3] = {};
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof indices, indices);
    EXPECT_EQ(std::vector<GLuint>(indices, indices + 3), (std::vector<GLuint>{0, 1, 2}));
    EXPECT_TRUE(gl.errors().empty());
}

struct SamplerCase {
    const char* label;
    std::vector<std::string> typeNames;
    // From a sampler's name to the texture unit it must read. The unit is the texture's place in
    // the whole list, while the number in the name counts within its type: specular, diffuse,
    // specular give texture_specular1 on 0, texture_diffuse1 on 1 and texture_specular2 on 2.
    std::map<std::string, int> expectedUnits;
};

std::vector<SamplerCase> samplerCases()
{
    // Eleven textures take the count into two digits: texture_diffuse10 is on unit 9 and
    // texture_diffuse11 on unit 10.
    SamplerCase elevenDiffuse{"eleven diffuse", std::vector<std::string>(11, "texture_diffuse"), {}};
    for (int i = 0; i < 11; ++i)
        elevenDiffuse.expectedUnits["texture_diffuse" + std::to_string(i + 1)] = i;
    return {
        {"one of each known type",
         {"texture_diffuse", "texture_specular", "texture_normal", "texture_height"},
         {{"texture_diffuse1", 0}, {"texture_specular1", 1}, {"texture_normal1", 2}, {"texture_height1", 3}}},
        {"counters per type",
         {"texture_specular", "texture_diffuse", "texture_specular"},
         {{"texture_specular1", 0}, {"texture_diffuse1", 1}, {"texture_specular2", 2}}},
        elevenDiffuse,
        {"unknown type name used as it stands",
         {"texture_normal", "detailMap"},
         {{"texture_normal1", 0}, {"detailMap", 1}}},
    };
}

TEST_F(MeshTest, NamesEachSamplerByTypeAndCountAndBindsItsTextureToItsUnit)
{
    // No case expects unit 20, so a sampler that the draw leaves alone is noticed.
    constexpr int untouched = 20;
    for (const SamplerCase& c : samplerCases()) {
        std::string fragment = "#version 430 core\nin vec2 uv;\nout vec4 colour;\n";
        std::string sum = "vec4(0.0)";
        // Each sampler is added into the colour, because the linker may drop a uniform that has no
        // effect, and its location would then be -1.
        for (const auto& [name, unit] : c.expectedUnits) {
            fragment += "uniform sampler2D " + name + ";\n";
            sum += " + texture(" + name + ", uv)";
        }
        fragment += "void main() { colour = " + sum + "; }\n";
        Shader shader = shaderFromSources(dir, meshVertexSource, fragment);
        shader.activate();

        std::vector<MeshTexture> textures;
        for (const std::string& typeName : c.typeNames)
            textures.push_back({onePixelTexture(), typeName, aiString("unused.png")});
        Mesh mesh(threeVertices(), {0, 1, 2}, textures);

        // Twice, to see the counters start afresh at every draw.
        for (int draw = 0; draw < 2; ++draw) {
            // Reset before each draw, or the second would pass on the values left by the first.
            for (const auto& entry : c.expectedUnits)
                shader.setUniformInt(entry.first, untouched);
            mesh.draw(shader);
            for (const auto& [name, unit] : c.expectedUnits) {
                GLint value = -1;
                glGetUniformiv(shader.programId, glGetUniformLocation(shader.programId, name.c_str()), &value);
                EXPECT_EQ(value, unit) << c.label << ": " << name << ", draw " << draw;
            }
        }
        // The bindings outlast the draw, so they can be read unit by unit afterwards.
        for (size_t unit = 0; unit < textures.size(); ++unit) {
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            EXPECT_EQ(GLuint(bound), textures[unit].textureId) << c.label << ": unit " << unit;
        }
        glActiveTexture(GL_TEXTURE0);
    }
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(MeshTest, DrawsEveryIndexAsTriangles)
{
    Shader shader = shaderFromSources(dir, meshVertexSource,
                                      "#version 430 core\nin vec2 uv;\nout vec4 colour;\n"
                                      "void main() { colour = vec4(uv, 0.0, 1.0); }\n");
    shader.activate();
    // The triangles are a third of the indices, whether or not they repeat the same three
    // vertices. An empty list draws nothing and must not raise an OpenGL error.
    const struct {
        std::vector<GLuint> indices;
        GLuint triangles;
    } cases[] = {{{}, 0}, {{0, 1, 2}, 1}, {{0, 1, 2, 2, 1, 0, 0, 2, 1}, 3}};
    for (const auto& c : cases) {
        Mesh mesh(threeVertices(), c.indices, {});
        // Unit 5 is chosen before the draw so that a change of unit, even back to 0, shows
        // afterwards.
        glActiveTexture(GL_TEXTURE5);
        EXPECT_EQ(trianglesDrawn([&] { mesh.draw(shader); }), c.triangles) << c.indices.size() << " indices";
        GLint boundArray = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
        EXPECT_EQ(GLuint(boundArray), mesh.vertexArray) << "the draw leaves its vertex array bound";
        GLint activeUnit = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
        EXPECT_EQ(GLenum(activeUnit), GLenum(GL_TEXTURE5)) << "a mesh without textures selects no unit";
    }
    glActiveTexture(GL_TEXTURE0);
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(MeshTest, DestructionDeletesItsVertexArrayAndBuffersOnly)
{
    const GLuint texture = onePixelTexture();
    const std::vector<MeshTexture> shared{{texture, "texture_diffuse", aiString("wood.png")}};
    auto first = std::make_unique<Mesh>(threeVertices(), std::vector<GLuint>{0, 1, 2}, shared);
    Mesh second(threeVertices(), {0, 1, 2}, shared);
    // The names are copied out, since the mesh that holds them is gone after the reset.
    const GLuint vertexArray = first->vertexArray;
    const GLuint vertexBuffer = first->vertexBuffer;
    const GLuint indexBuffer = first->indexBuffer;
    // OpenGL reports a generated name as an object only once it has been bound, so this also shows
    // that the upload took place. Without it the checks after the reset could pass for names that
    // never were objects.
    ASSERT_TRUE(glIsVertexArray(vertexArray) && glIsBuffer(vertexBuffer) && glIsBuffer(indexBuffer));

    first.reset();
    EXPECT_FALSE(glIsVertexArray(vertexArray));
    EXPECT_FALSE(glIsBuffer(vertexBuffer));
    EXPECT_FALSE(glIsBuffer(indexBuffer));
    EXPECT_TRUE(glIsTexture(texture)) << "textures are shared and never deleted by a mesh";
    // The second mesh uses the same texture and equal data, but must have its own array and
    // buffers, untouched by the first one's end.
    EXPECT_TRUE(glIsVertexArray(second.vertexArray));
    EXPECT_TRUE(glIsBuffer(second.vertexBuffer));
    EXPECT_TRUE(glIsBuffer(second.indexBuffer));
    EXPECT_TRUE(gl.errors().empty());
}

// The edges go up once, at their first draw, into a vertex array of their
// own: the triangles' array keeps its index buffer and draws as before.
TEST_F(MeshTest, DrawsTheTrianglesEdgesAsLinesBesideTheTriangles)
{
    Shader shader = shaderFromSources(dir, meshVertexSource,
                                      "#version 430 core\nin vec2 uv;\nout vec4 colour;\n"
                                      "void main() { colour = vec4(uv, 0.0, 1.0); }\n");
    shader.activate();
    // The last list names one triangle three times in different windings: three triangles to draw,
    // but only three edges.
    const std::vector<GLuint> cases[] = {{}, {0, 1, 2}, {0, 1, 2, 2, 1, 0, 0, 2, 1}};
    for (const std::vector<GLuint>& indices : cases) {
        Mesh mesh(threeVertices(), indices, {});
        EXPECT_EQ(mesh.edgeBuffer, 0u) << "edges made before they were drawn";
        // The expected lines come from edgeList, which has a test of its own. Two indices make a
        // line.
        const std::vector<GLuint> lines = edgeList(indices);
        for (int draw = 0; draw < 2; ++draw)
            EXPECT_EQ(trianglesDrawn([&] { mesh.drawEdges(shader); }), GLuint(lines.size() / 2))
                << indices.size() << " indices, draw " << draw;
        GLint boundArray = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
        EXPECT_EQ(GLuint(boundArray), mesh.edgeVertexArray);
        std::vector<GLuint> uploaded(lines.size());
        // Binding an index buffer changes the vertex array that is bound. Here that is the edges'
        // array, which the check above makes sure of, so the triangles' array is not altered.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.edgeBuffer);
        glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(uploaded.size() * sizeof(GLuint)), uploaded.data());
        EXPECT_EQ(uploaded, lines);
        // The triangles' array has to be bound again before its index buffer can be asked for.
        glBindVertexArray(mesh.vertexArray);
        GLint trianglesIndices = 0;
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &trianglesIndices);
        EXPECT_EQ(GLuint(trianglesIndices), mesh.indexBuffer) << "the edges took the triangles' place";
        EXPECT_EQ(trianglesDrawn([&] { mesh.draw(shader); }), GLuint(indices.size() / 3));
    }
    EXPECT_TRUE(gl.errors().empty());
}

} // namespace
