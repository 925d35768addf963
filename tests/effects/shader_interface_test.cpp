/*
 * Builds the depth, bloom and final texture programs from the repository's shader files and
 * compares what the driver reports about them with a table of contracts. For each table entry the
 * test checks the compile and link results with their logs, then collects the active inputs,
 * outputs and uniforms into maps and compares those. Only active resources are reported, so a
 * uniform that is declared but has no effect counts as absent.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "assets/shader.h"
#include "support/gl_context.h"
#include "texture_helpers.h"

namespace {

// Location -> GL type of every active input or output of one interface.
std::map<GLint, GLint> locatedResources(GLuint program, GLenum interface)
{
    std::map<GLint, GLint> found;
    GLint count = 0;
    glGetProgramInterfaceiv(program, interface, GL_ACTIVE_RESOURCES, &count);
    for (GLint i = 0; i < count; ++i) {
        const GLenum properties[] = {GL_LOCATION, GL_TYPE};
        GLint values[2] = {};
        // The values come back in the order of the properties: location first, then type. A
        // built-in such as gl_VertexID has no location and would land under -1, so it would show
        // up as a difference from the contract.
        glGetProgramResourceiv(program, interface, GLuint(i), 2, properties, 2, nullptr, values);
        found[values[0]] = values[1];
    }
    return found;
}

// Name -> GL type of every active uniform.
std::map<std::string, GLint> uniforms(GLuint program)
{
    std::map<std::string, GLint> found;
    GLint count = 0;
    glGetProgramInterfaceiv(program, GL_UNIFORM, GL_ACTIVE_RESOURCES, &count);
    for (GLint i = 0; i < count; ++i) {
        // Room for 127 characters and the terminator; a longer name would be cut and then not
        // match its contract.
        char name[128] = {};
        glGetProgramResourceName(program, GL_UNIFORM, GLuint(i), sizeof(name), nullptr, name);
        const GLenum property = GL_TYPE;
        GLint type = 0;
        glGetProgramResourceiv(program, GL_UNIFORM, GLuint(i), 1, &property, 1, nullptr, &type);
        found[name] = type;
    }
    return found;
}

// The reported length includes the terminator and is 0 without a log, so at least one character is
// allocated. Returning through c_str() cuts the string at the terminator, which makes a missing
// log an empty string.
std::string programLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
    return log.c_str();
}

// Same scheme as programLog, for a single shader stage.
std::string stageLog(GLuint stage)
{
    GLint length = 0;
    glGetShaderiv(stage, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(stage, GLsizei(log.size()), nullptr, log.data());
    return log.c_str();
}

// An empty log, or one with warnings only.
bool cleanLog(const std::string& log)
{
    return log.find("error") == std::string::npos && log.find("ERROR") == std::string::npos;
}

// The expected interface of one program. Inputs and outputs are keyed by location and must match
// completely, with no entry missing or extra; an empty map states that there are none.
struct ProgramContract {
    const char* vertexFile;
    const char* fragmentFile;
    std::map<GLint, GLint> inputs;
    // Uniforms with the types each may have (an on/off switch may be bool or int).
    std::map<std::string, std::set<GLint>> uniforms;
    std::map<GLint, GLint> outputs;
};

TEST(ShaderInterface, EachProgramLinksWithExactlyItsContractedInterface)
{
    GlContext context;
    ASSERT_TRUE(context.ok());
    const std::set<GLint> onOff = {GL_BOOL, GL_INT};
    const std::map<GLint, GLint> quadInputs = {{0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC2}};
    const ProgramContract contracts[] = {
        {"depthMap.vert",
         "depthMap.frag",
         {{0, GL_FLOAT_VEC3}},
         {{"viewProjection", {GL_FLOAT_MAT4}}, {"model", {GL_FLOAT_MAT4}}},
         {}},
        {"bloom.vs",
         "bloom.fs",
         quadInputs,
         {{"inverseTexSize", {GL_FLOAT_VEC2}}, {"blurX", onOff}, {"scene", {GL_SAMPLER_2D}}},
         {{0, GL_FLOAT_VEC4}}},
        {"texture.vert",
         "texture.frag",
         quadInputs,
         {{"bloomEnabled", onOff},
          {"scene", {GL_SAMPLER_2D}},
          {"bloomTexture", {GL_SAMPLER_2D}},
          {"exposure", {GL_FLOAT}},
          {"bloomStrength", {GL_FLOAT}}},
         {{0, GL_FLOAT_VEC4}}},
    };

    for (const ProgramContract& contract : contracts) {
        SCOPED_TRACE(contract.vertexFile);
        const Shader shader(shaderFile(contract.vertexFile), shaderFile(contract.fragmentFile));
        // The assertions in this loop end the whole test, so the contracts after a failing one are
        // not checked.
        ASSERT_NE(shader.programId, 0u);
        // The stages stay attached after the build, so their logs survive.
        GLuint stages[2] = {};
        GLsizei stageCount = 0;
        glGetAttachedShaders(shader.programId, 2, &stageCount, stages);
        // With fewer stages the array would still hold zeros, which name no shader to query.
        ASSERT_EQ(stageCount, 2);
        for (GLuint stage : stages) {
            GLint compiled = GL_FALSE;
            glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
            EXPECT_EQ(compiled, GL_TRUE) << stageLog(stage);
            EXPECT_TRUE(cleanLog(stageLog(stage))) << stageLog(stage);
        }
        GLint linked = GL_FALSE;
        glGetProgramiv(shader.programId, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << programLog(shader.programId);
        EXPECT_TRUE(cleanLog(programLog(shader.programId))) << programLog(shader.programId);

        // Program inputs are those of the first stage, the vertex attributes, and program outputs
        // those of the last, the fragment colours. What passes between the two stages is not
        // listed.
        EXPECT_EQ(locatedResources(shader.programId, GL_PROGRAM_INPUT), contract.inputs);
        EXPECT_EQ(locatedResources(shader.programId, GL_PROGRAM_OUTPUT), contract.outputs);
        const std::map<std::string, GLint> active = uniforms(shader.programId);
        // Equal counts together with each contracted name being found below leave no room for an
        // extra uniform: with three expected, three active and all three found, there is no
        // fourth.
        EXPECT_EQ(active.size(), contract.uniforms.size());
        for (const auto& [name, types] : contract.uniforms) {
            const auto found = active.find(name);
            // This must stop the test, because the next line dereferences the iterator.
            ASSERT_NE(found, active.end()) << name << " is not active";
            EXPECT_TRUE(types.count(found->second) == 1) << name << " has type " << std::hex << found->second;
        }
    }
    EXPECT_TRUE(context.errors().empty());
}

} // namespace
