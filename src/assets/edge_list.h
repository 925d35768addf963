#pragma once

#include <vector>

#include "gl/gl.h"

// The edges of an indexed triangle list as pairs of indices for GL_LINES:
// each edge once, however many triangles share it, in the order the
// triangles first name it. Indices past the last whole triangle are left out.
std::vector<GLuint> edgeList(const std::vector<GLuint>& triangles);
