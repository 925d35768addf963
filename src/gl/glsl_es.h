#pragma once

#include <string>

// The GLSL ES 3.00 form of a shader stage written for the desktop's GLSL
// 4.30 core. Its "#version 430 core" directive (or "#version 430", core
// alike), found as GLSL finds it, the first thing in the text but for white
// space and comments, becomes "#version 300 es" on the first line, as ES
// wants it, with high precision for floats and 2D samplers; the comments
// before it follow, and #line gives them and the text after the directive
// the line numbers they had, so that the compiler's messages name the
// file's own lines. Nothing else changes: both languages match a
// stage's outputs to the next stage's inputs by name. A text without that
// directive comes back as it was; what ES 3.00 has no form of
// (textureGather, textureQueryLod, a layout location between the stages...)
// is left for its compiler to refuse.
std::string glslEsFromDesktop(const std::string& source);
