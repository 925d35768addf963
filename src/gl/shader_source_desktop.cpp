/*
 * Hands the source over unchanged; null lengths mean the text is zero-terminated.
 */
#include "gl/shader_source.h"

void setShaderSource(GLuint stage, const std::string& source)
{
    const char* text = source.c_str();
    glShaderSource(stage, 1, &text, nullptr);
}
