#pragma once

#include <optional>
#include <string>

#include "gl/gl.h"

// One stage's text and the file it stands for; no text when the file
// could not be read.
struct StageText {
    std::string path;
    std::optional<std::string> text;
};

// A program built again from the texts of its vertex and fragment stages,
// checked this time: its name, or 0 when a text is missing or a stage does
// not compile or the program does not link. `log` then holds the compiler's
// or the linker's lines, each led by the file it is about, as
// "shaders/texture.frag: 0:12(5): error: ...". Nothing is left behind on
// failure.
GLuint buildCheckedProgram(const StageText& vertex, const StageText& fragment, std::string& log);
