#pragma once

#include <string>
#include <vector>

#include "gl/gl.h"

// Path of a file under the repository's shaders/ directory.
std::string shaderFile(const std::string& name);

// A GL_RGB16F texture with linear filtering and edge clamping, filled from
// width * height RGB float triples, bottom row first.
GLuint makeRgbFloatTexture(int width, int height, const std::vector<float>& rgb);

// The RGB float contents of level 0 of a 2D texture, bottom row first.
std::vector<float> readRgbFloatTexture(GLuint texture, int width, int height);

// The state the frame's full-screen passes run under: the 1280 x 960
// viewport of the scene pass, back-face culling and the depth test.
void setFullScreenPassState();

// Current binding or state value of one integer GL query.
GLint glInteger(GLenum name);
