/*
 * Puts a triangle list on the GPU and draws it, filled or as edge lines. The constructor uploads
 * vertices and triangle indices at once, while the edge lines are worked out and uploaded by the
 * first drawEdges. Both vertex arrays read the same vertex buffer and differ in their index
 * buffer. Either draw binds the textures first, and the shader it is given must already be the
 * current program, since uniforms are set on that one.
 */
#include "assets/mesh.h"

#include <cstddef>
#include <string>
#include <utility>

#include "assets/edge_list.h"
#include "gl/object_label.h"

namespace {

// The vertex layout into the bound vertex array, read from the bound array buffer.
void describeVertices()
{
    struct Attribute {
        GLint components;
        size_t offset;
    };
    const Attribute attributes[] = {
        {3, offsetof(Vertex, position)},
        {3, offsetof(Vertex, normal)},
        {2, offsetof(Vertex, texCoord)},
        {3, offsetof(Vertex, tangent)},
        {3, offsetof(Vertex, bitangent)},
    };
    // The index is the attribute location a vertex shader must declare: 0 position, 1 normal, 2
    // texture coordinates, 3 tangent, 4 bitangent.
    for (GLuint location = 0; location < 5; ++location) {
        glEnableVertexAttribArray(location);
        // Captures the buffer now bound to GL_ARRAY_BUFFER for this attribute, so the caller binds
        // both the vertex array and the vertex buffer beforehand.
        glVertexAttribPointer(location, attributes[location].components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(attributes[location].offset));
    }
}

} // namespace

Mesh::Mesh(std::vector<Vertex> vertices_, std::vector<GLuint> indices_, std::vector<MeshTexture> textures_)
    : vertices(std::move(vertices_)), indices(std::move(indices_)), textures(std::move(textures_))
{
    // Runs after the vectors are moved in, as it reads the members; a GL context must be current
    // by then.
    uploadBuffers();
}

// Needs the context still current. Edge names still 0, when no edges were drawn, are ignored by
// the glDelete calls.
Mesh::~Mesh()
{
    glDeleteVertexArrays(1, &edgeVertexArray);
    glDeleteBuffers(1, &edgeBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
}

void Mesh::uploadBuffers()
{
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);

    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    // Recorded in the vertex array, so a later draw needs only the array bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    describeVertices();
    labelObject(GlObject::VertexArray, vertexArray, "mesh vertex array");
    labelObject(GlObject::Buffer, vertexBuffer, "mesh vertices");
    labelObject(GlObject::Buffer, indexBuffer, "mesh indices");
    // Unbound so that a later GL_ELEMENT_ARRAY_BUFFER binding does not replace this array's index
    // buffer.
    glBindVertexArray(0);
}

// A vertex array of their own: the index buffer bound is part of a vertex
// array's state, and the triangles' array keeps theirs.
void Mesh::uploadEdges()
{
    const std::vector<GLuint> lines = edgeList(indices);
    // Counts indices, not lines, as glDrawElements expects: a lone triangle has 3 edges and so 6.
    edgeIndexCount = GLsizei(lines.size());
    glGenVertexArrays(1, &edgeVertexArray);
    glGenBuffers(1, &edgeBuffer);
    glBindVertexArray(edgeVertexArray);
    // The triangles' vertices serve again, because the edge list holds indices into the same
    // vertices; describeVertices ties the new array to them.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, edgeBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(lines.size() * sizeof(GLuint)), lines.data(), GL_STATIC_DRAW);
    describeVertices();
    labelObject(GlObject::VertexArray, edgeVertexArray, "mesh edge vertex array");
    labelObject(GlObject::Buffer, edgeBuffer, "mesh edges");
}

void Mesh::draw(Shader shader) const
{
    bindTextures(shader);
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
}

void Mesh::drawEdges(Shader shader)
{
    // 0 marks edges not uploaded yet. Later changes to the index vector do not reach the buffer,
    // which is filled just once.
    if (edgeVertexArray == 0)
        uploadEdges();
    bindTextures(shader);
    glBindVertexArray(edgeVertexArray);
    glDrawElements(GL_LINES, edgeIndexCount, GL_UNSIGNED_INT, nullptr);
}

void Mesh::bindTextures(Shader shader) const
{
    // Samplers are numbered per type from 1 on every draw: texture_diffuse1,
    // texture_diffuse2, texture_specular1, ...
    unsigned diffuseCount = 1;
    unsigned specularCount = 1;
    unsigned normalCount = 1;
    unsigned heightCount = 1;
    for (size_t i = 0; i < textures.size(); ++i) {
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        // A type name other than these four is used as it stands, without a number.
        std::string uniformName = textures[i].typeName;
        if (uniformName == "texture_diffuse")
            uniformName += std::to_string(diffuseCount++);
        else if (uniformName == "texture_specular")
            uniformName += std::to_string(specularCount++);
        else if (uniformName == "texture_normal")
            uniformName += std::to_string(normalCount++);
        else if (uniformName == "texture_height")
            uniformName += std::to_string(heightCount++);
        // The sampler gets the unit number i, not the texture's name. A sampler the program lacks
        // has location -1, which glUniform1i ignores.
        glUniform1i(glGetUniformLocation(shader.programId, uniformName.c_str()), GLint(i));
        glBindTexture(GL_TEXTURE_2D, textures[i].textureId);
    }
}
