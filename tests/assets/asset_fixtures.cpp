/*
 * Helpers for the asset tests. Some write images and shader sources into a test's temporary
 * directory, others ask OpenGL what a draw produced or which objects exist. Those that call OpenGL
 * need a current context.
 */
#include "asset_fixtures.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <stb_image_write.h>

std::vector<std::string> typeNames(const Mesh& mesh)
{
    std::vector<std::string> names;
    for (const MeshTexture& texture : mesh.textures)
        names.push_back(texture.typeName);
    return names;
}

std::string writeTestPng(const TempDir& dir, const std::string& name, int width, int height, int channels,
                         const std::vector<unsigned char>& pixels)
{
    const std::string path = dir.file(name);
    // `name` may hold subfolders, and stb does not create them.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The last argument is the row stride in bytes: 4 RGB pixels make 12. stb returns 0 on
    // failure.
    EXPECT_NE(stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels), 0) << path;
    return path;
}

Shader shaderFromSources(const TempDir& dir, const std::string& vertexSource, const std::string& fragmentSource)
{
    // Static, so programs made in the same directory get files of their own: program0.vert, then
    // program1.vert.
    static int counter = 0;
    const std::string stem = "program" + std::to_string(counter++);
    const std::string vertexPath = dir.write(stem + ".vert", vertexSource);
    const std::string fragmentPath = dir.write(stem + ".frag", fragmentSource);
    testing::internal::CaptureStdout();
    Shader shader(vertexPath, fragmentPath);
    testing::internal::GetCapturedStdout();
    return shader;
}

const char* const meshVertexSource = R"(#version 430 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 bitangent;
out vec2 uv;
uniform mat4 model;
uniform mat4 normalMat;
void main()
{
    // Tiny non-zero weights keep every input and uniform alive through optimisation.
    uv = texCoord + (tangent.xy + bitangent.xy) * 1e-6;
    gl_Position = model * vec4(position, 1.0) + normalMat * vec4(normal, 0.0) * 1e-6;
}
)";

int countShadersAndPrograms()
{
    // Names are small integers handed out from 1; the first thousand cover any test.
    int count = 0;
    // Deleted objects leave gaps, so the scan cannot stop at the first unused name. Shaders and
    // programs share one set of names, so a name adds 1 at most.
    for (GLuint name = 1; name < 1000; ++name)
        count += (glIsShader(name) ? 1 : 0) + (glIsProgram(name) ? 1 : 0);
    return count;
}

GLuint trianglesDrawn(const std::function<void()>& draw)
{
    GLuint query = 0;
    glGenQueries(1, &query);
    // Counts primitives of whichever kind is drawn, lines as well as triangles, and before
    // clipping and culling.
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint generated = 0;
    // Waits until the GPU has finished counting.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &generated);
    glDeleteQueries(1, &query);
    return generated;
}
