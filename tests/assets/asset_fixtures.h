#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gl/gl.h"
#include "assets/mesh.h"
#include "assets/shader.h"
#include "support/temp_dir.h"

// Writes an 8-bit PNG (top row first, rows tightly packed) below the directory.
std::string writeTestPng(const TempDir& dir, const std::string& name, int width, int height, int channels,
                         const std::vector<unsigned char>& pixels);

// A Shader from the two sources, written as files into the directory; its
// "Loading shaders" line is swallowed.
Shader shaderFromSources(const TempDir& dir, const std::string& vertexSource, const std::string& fragmentSource);

// The type names of a mesh's textures, in its order.
std::vector<std::string> typeNames(const Mesh& mesh);

// A vertex stage that takes the mesh layout and passes everything on.
extern const char* const meshVertexSource;

// How many triangles `draw` sends down the pipeline.
GLuint trianglesDrawn(const std::function<void()>& draw);

// How many GL shader and program objects exist among the first names.
int countShadersAndPrograms();
