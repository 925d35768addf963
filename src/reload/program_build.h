#pragma once

#include <string>

#include "gl/gl.h"

// A program built again from its vertex and fragment files, checked this
// time: its name, or 0 when a file cannot be read or a stage does not
// compile or the program does not link. `log` then holds the compiler's or
// the linker's lines, each led by the file it is about, as
// "shaders/texture.frag: 0:12(5): error: ...". Nothing is left behind on
// failure.
GLuint buildCheckedProgram(const std::string& vertexPath, const std::string& fragmentPath, std::string& log);
