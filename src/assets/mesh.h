#pragma once

#include <vector>

#include "gl/gl.h"
#include "assets/mesh_texture.h"
#include "assets/shader.h"
#include "assets/vertex.h"

// How a mesh's triangles are drawn: as triangles (filled, or as the polygon
// mode makes them), or as the lines of their edges, the wireframe of a
// context that has no polygon mode.
enum class DrawnAs { Triangles, EdgeLines };

// One indexed triangle list on the GPU with the textures it is drawn with.
// It owns its vertex arrays and buffers, never the textures.
class Mesh {
public:
    Mesh(std::vector<Vertex> vertices, std::vector<GLuint> indices, std::vector<MeshTexture> textures);
    virtual ~Mesh();
    // Copies would delete the same GL objects twice.
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Binds texture i to unit i and names it on the current program, then draws.
    void draw(Shader shader) const;
    // The same, as the lines of the triangles' edges (assets/edge_list.h),
    // put on the GPU at the first call.
    void drawEdges(Shader shader);

    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    std::vector<MeshTexture> textures;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // The edges' own vertex array over the same vertices, and their lines;
    // 0 until the edges are first drawn.
    GLuint edgeVertexArray = 0;
    GLuint edgeBuffer = 0;

private:
    void uploadBuffers();
    void uploadEdges();
    void bindTextures(Shader shader) const;
    GLsizei edgeIndexCount = 0;
};
