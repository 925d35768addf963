#pragma once

#include <vector>

#include "gl/gl.h"
#include "assets/mesh_texture.h"
#include "assets/shader.h"
#include "assets/vertex.h"

// One indexed triangle list on the GPU with the textures it is drawn with.
// It owns its vertex array and two buffers, never the textures.
class Mesh {
public:
    Mesh(std::vector<Vertex> vertices, std::vector<GLuint> indices, std::vector<MeshTexture> textures);
    virtual ~Mesh();
    // Copies would delete the same GL objects twice.
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Binds texture i to unit i and names it on the current program, then draws.
    void draw(Shader shader) const;

    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    std::vector<MeshTexture> textures;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;

private:
    void uploadBuffers();
};
