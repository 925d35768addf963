#pragma once

#include <string>

#include "gl/gl.h"

// Gives the shader object `stage` the source of a shader file, which is
// written in GLSL 4.30 core. The page's WebGL 2 compiles its GLSL ES 3.00
// form instead (gl/glsl_es.h).
void setShaderSource(GLuint stage, const std::string& source);
