/*
 * Passes the GL a stage's source in its ES form, which glShaderSource copies before the local
 * string goes.
 */
#include "gl/shader_source.h"

#include "gl/glsl_es.h"

void setShaderSource(GLuint stage, const std::string& source)
{
    const std::string es = glslEsFromDesktop(source);
    const char* text = es.c_str();
    glShaderSource(stage, 1, &text, nullptr);
}
