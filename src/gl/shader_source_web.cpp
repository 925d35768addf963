/*
 * Asks the stage object for its type, since the conversion differs by stage, then uploads the
 * converted text.
 */
#include "gl/shader_source.h"

#include "gl/glsl_es.h"

void setShaderSource(GLuint stage, const std::string& source)
{
    GLint kind = 0;
    glGetShaderiv(stage, GL_SHADER_TYPE, &kind);
    const std::string es = glslEsFromDesktop(source, kind == GL_VERTEX_SHADER);
    const char* text = es.c_str();
    glShaderSource(stage, 1, &text, nullptr);
}
