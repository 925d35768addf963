/*
 * Compiles two stages and links them into a program, gathering the reasons for a failure in `log`.
 * Each stage goes through compiledStage(), which gives 0 when it fails, and linking is tried only
 * with both at hand. infoLog() serves shaders and programs alike, as the GL functions to ask are
 * passed in.
 */
#include "reload/program_build.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "gl/object_label.h"
#include "gl/shader_source.h"

namespace {

// The info log, every line led by `who`.
template <typename GetLength, typename GetLog>
std::string infoLog(GLuint object, const std::string& who, GetLength getLength, GetLog getLog)
{
    // The length counts the closing NUL and is 0 when there is no log; the buffer of at least one
    // zeroed char then reads as an empty string.
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> raw(size_t(std::max(length, 1)), '\0');
    getLog(object, GLsizei(raw.size()), nullptr, raw.data());
    std::istringstream lines(raw.data());
    std::string log;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            log += who + ": " + line + "\n";
    // A failure thus leaves at least one line, even from a silent driver.
    return log.empty() ? who + ": failed, with no message from the driver\n" : log;
}

GLuint compiledStage(GLenum kind, const StageText& source, std::string& log)
{
    const std::string& path = source.path;
    if (!source.text) {
        log += path + ": cannot be read\n";
        return 0;
    }
    const GLuint stage = glCreateShader(kind);
    labelObject(GlObject::Shader, stage, path);
    setShaderSource(stage, *source.text);
    glCompileShader(stage);
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return stage;
    log += infoLog(stage, path, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(stage);
    return 0;
}

} // namespace

GLuint buildCheckedProgram(const StageText& vertexText, const StageText& fragmentText, std::string& log)
{
    log.clear();
    const GLuint vertex = compiledStage(GL_VERTEX_SHADER, vertexText, log);
    // Compiled even when the vertex stage failed, so that one attempt lists the errors of both.
    const GLuint fragment = compiledStage(GL_FRAGMENT_SHADER, fragmentText, log);
    if (vertex == 0 || fragment == 0) {
        // One of the two may be 0, which glDeleteShader ignores.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    const std::string label = vertexText.path + " + " + fragmentText.path;
    labelObject(GlObject::Program, program, label);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached stages live on with the program, and go with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return program;
    // A link concerns both stages, so its lines are led by both paths, joined by " + ".
    log += infoLog(program, label, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program);
    return 0;
}
