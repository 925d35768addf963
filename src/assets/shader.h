#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gl/gl.h"

// A handle of one linked GLSL program, built here from a vertex and a
// fragment file, or elsewhere (reload/program_build.h). Copies name the same
// program, and no handle deletes it: its owner does, as the scene deletes a
// program it replaces with one built again; the rest go with the GL context.
class Shader {
public:
    Shader(const std::string& vertexPath, const std::string& fragmentPath);
    // The handle of a program built elsewhere; 0 for none.
    explicit Shader(GLuint program) : programId(program) {}
    virtual ~Shader() = default;

    void activate() const;

    // Each setter looks the location up by name and sets it on the current program.
    void setUniformBool(const std::string& name, bool value) const;
    void setUniformInt(const std::string& name, int value) const;
    void setUniformFloat(const std::string& name, float value) const;
    void setUniformMat4(const std::string& name, glm::mat4 matrix) const;
    void setUniformVec2(const std::string& name, float x, float y) const;
    void setUniformVec3(const std::string& name, glm::vec3 vector) const;

    GLuint programId = 0; // 0 when a file could not be read

private:
    void buildProgram(const std::vector<std::string>& paths, const std::vector<GLenum>& kinds);
    GLint location(const std::string& name) const;
};
