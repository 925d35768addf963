/*
 * Builds a GL program from shader files and sets its uniforms by name. All files are read before
 * the first GL call; then each is compiled as its own stage, and the stages are linked into
 * programId. The setters take locations from programId but write to whichever program is current,
 * so activate() must come before them.
 */
#include "assets/shader.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include <glm/gtc/type_ptr.hpp>

#include "gl/object_label.h"
#include "gl/shader_source.h"

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath)
{
    buildProgram({vertexPath, fragmentPath}, {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER});
}

void Shader::buildProgram(const std::vector<std::string>& paths, const std::vector<GLenum>& kinds)
{
    std::cout << "Loading shaders" << std::endl;

    std::vector<std::string> sources;
    for (const std::string& path : paths) {
        // The stream reports a missing or unreadable file as its failure;
        // the build then stops before any GL object exists.
        std::ifstream file;
        // With these set, a failed open throws into the catch below instead of passing unnoticed.
        file.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        try {
            file.open(path);
            std::stringstream text;
            // An empty file marks `text` as failed, not `file`, so nothing is thrown and its
            // source is an empty string.
            text << file.rdbuf();
            file.close();
            sources.push_back(text.str());
        } catch (const std::ifstream::failure& failure) {
            std::cout << "Failure opening shader file: " << path << std::endl << failure.what();
            // programId keeps its 0 here, and sources already read are simply dropped.
            return;
        }
    }

    std::vector<GLuint> stages;
    for (size_t i = 0; i < sources.size(); ++i) {
        // kinds[i] is the stage of paths[i], so both lists need the same length and order.
        const GLuint stage = glCreateShader(kinds[i]);
        labelObject(GlObject::Shader, stage, paths[i]);
        setShaderSource(stage, sources[i]);
        glCompileShader(stage);
        stages.push_back(stage);
    }

    programId = glCreateProgram();
    // Named after its files, so debug messages and debuggers say which program.
    std::string label;
    for (const std::string& path : paths)
        label += (label.empty() ? "" : " + ") + path;
    labelObject(GlObject::Program, programId, label);
    for (GLuint stage : stages)
        glAttachShader(programId, stage);
    glLinkProgram(programId);
    // Attached stages live on with the program.
    for (GLuint stage : stages)
        glDeleteShader(stage);
}

void Shader::activate() const
{
    glUseProgram(programId);
}

GLint Shader::location(const std::string& name) const
{
    // Gives -1 for a name that is no active uniform, including one the GLSL compiler removed as
    // unused; glUniform calls silently ignore that location.
    return glGetUniformLocation(programId, name.c_str());
}

void Shader::setUniformBool(const std::string& name, bool value) const
{
    glUniform1i(location(name), value ? 1 : 0);
}

void Shader::setUniformInt(const std::string& name, int value) const
{
    glUniform1i(location(name), value);
}

void Shader::setUniformFloat(const std::string& name, float value) const
{
    glUniform1f(location(name), value);
}

void Shader::setUniformMat4(const std::string& name, glm::mat4 matrix) const
{
    // GL_FALSE means no transposing: glm already stores matrices by column, as GL expects.
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(matrix));
}

void Shader::setUniformVec2(const std::string& name, float x, float y) const
{
    glUniform2f(location(name), x, y);
}

void Shader::setUniformVec3(const std::string& name, glm::vec3 vector) const
{
    glUniform3fv(location(name), 1, glm::value_ptr(vector));
}
