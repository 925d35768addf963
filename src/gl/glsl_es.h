#pragma once

#include <string>

// The GLSL ES 3.00 form of a shader stage written for the desktop's GLSL
// 4.30 core, made by the same few changes for every file: the version line
// becomes "#version 300 es" with high precision for floats and 2D samplers
// (and a #line that numbers the file's next lines as their own),
// and the vertex stage's outputs and the fragment stage's inputs lose their
// layout locations (ES matches them by name). A source without the
// desktop's version line comes back as it was. What ES 3.00 has no form of
// (textureGather, textureQueryLod...) is left for its compiler to refuse.
std::string glslEsFromDesktop(const std::string& source, bool vertexStage);
