// The two scene programs as the driver and the reference compiler see them:
// they build cleanly and expose exactly the inputs, uniforms and outputs the
// scene pass and the mesh layout rely on.
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/gl_context.h"
#include "support/temp_dir.h"

namespace {

// Builds each scene program from its two shader files, asks the linked program what it exposes,
// and compares the answers with tables written out below. An entry of scenePrograms reaches a test
// as its parameter. SetUp turns it into a Build in a GL context made for that test, and the tests
// on inputs, uniforms and outputs read the program back through activeResources. They first
// require a good build, since an unlinked program has no interface to compare. The last test hands
// the shader files themselves to an external compiler.
const std::string shaderDir = std::string(ZIDEVEV_SOURCE_DIR) + "/shaders/";

struct SceneProgram {
    const char* name;
    const char* vertexFile;
    const char* fragmentFile;
    std::map<std::string, GLenum> uniforms;
    std::set<GLint> inputLocations;
};

// GL reports only active uniforms, so one that is declared but never affects a result is absent
// from the program and must not be listed here.
const std::map<std::string, GLenum> baseUniforms = {
    {"projection", GL_FLOAT_MAT4},    {"view", GL_FLOAT_MAT4},       {"model", GL_FLOAT_MAT4},
    {"normalMat", GL_FLOAT_MAT4},     {"shadowMapLight", GL_FLOAT_MAT4}, {"nearPlane", GL_FLOAT},
    {"farPlane", GL_FLOAT},           {"fogStart", GL_FLOAT},        {"fogEnd", GL_FLOAT},
    {"fogColor", GL_FLOAT_VEC3},      {"viewPos", GL_FLOAT_VEC3},    {"lightPos", GL_FLOAT_VEC3},
    {"lightColor", GL_FLOAT_VEC3},    {"texture_diffuse1", GL_SAMPLER_2D}, {"shadowMap1", GL_SAMPLER_2D},
};

std::map<std::string, GLenum> parallaxUniforms()
{
    std::map<std::string, GLenum> uniforms = baseUniforms;
    uniforms["parallaxStr"] = GL_FLOAT;
    uniforms["texture_normal1"] = GL_SAMPLER_2D;
    uniforms["texture_height1"] = GL_SAMPLER_2D;
    return uniforms;
}

// Must stay below baseUniforms and parallaxUniforms: objects in one source file are initialised
// from top to bottom, and this table copies from both.
const std::vector<SceneProgram> scenePrograms = {
    {"Base", "base.vert", "baseNew.frag", baseUniforms, {0, 1, 2}},
    {"Parallax", "parallax.vert", "parallax.frag", parallaxUniforms(), {0, 1, 2, 3, 4}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SceneProgram.
void PrintTo(const SceneProgram& program, std::ostream* out)
{
    *out << program.name;
}

// Every non-empty line of a compiler or linker log must be a warning.
bool onlyWarnings(const std::string& log)
{
    std::istringstream lines(log);
    std::string line;
    // Judged line by line and case-sensitively: an empty log passes, while a warning followed by a
    // line without that word fails.
    while (std::getline(lines, line))
        if (line.find_first_not_of(" \t\r") != std::string::npos && line.find("warning") == std::string::npos)
            return false;
    return true;
}

// ok starts true and is only ever and-ed, so one bad stage or link keeps it false whatever
// follows.
struct Build {
    GLuint program = 0;
    bool ok = true;
    std::string logs;
};

// Needs a current GL context. A stage that fails does not stop the work: the other stage and the
// link still run, so logs holds every message at once.
Build buildProgram(const SceneProgram& files)
{
    Build build;
    build.program = glCreateProgram();
    const std::array<std::pair<std::string, GLenum>, 2> stages = {{
        {files.vertexFile, GL_VERTEX_SHADER},
        {files.fragmentFile, GL_FRAGMENT_SHADER},
    }};
    for (const auto& [file, kind] : stages) {
        const std::string source = readFile(shaderDir + file);
        const char* text = source.c_str();
        const GLuint stage = glCreateShader(kind);
        glShaderSource(stage, 1, &text, nullptr);
        glCompileShader(stage);
        GLint compiled = GL_FALSE;
        glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
        // GL writes at most 4095 characters and a terminator, and length leaves the terminator
        // out. Without the resize below, an empty log would still hold 4096 zero characters, which
        // onlyWarnings would take for a line that is no warning.
        std::string log(4096, '\0');
        GLsizei length = 0;
        glGetShaderInfoLog(stage, GLsizei(log.size()), &length, log.data());
        log.resize(size_t(length));
        build.ok = build.ok && compiled == GL_TRUE && onlyWarnings(log);
        build.logs += file + ": " + log + "\n";
        glAttachShader(build.program, stage);
        // An attached shader is only marked for deletion here, so the link below can still use it.
        glDeleteShader(stage);
    }
    glLinkProgram(build.program);
    GLint linked = GL_FALSE;
    glGetProgramiv(build.program, GL_LINK_STATUS, &linked);
    std::string log(4096, '\0');
    GLsizei length = 0;
    glGetProgramInfoLog(build.program, GLsizei(log.size()), &length, log.data());
    log.resize(size_t(length));
    build.ok = build.ok && linked == GL_TRUE && onlyWarnings(log);
    build.logs += "link: " + log;
    return build;
}

struct Resource {
    std::string name;
    GLint type;
    GLint location;
};

std::vector<Resource> activeResources(GLuint program, GLenum interface)
{
    GLint count = 0;
    glGetProgramInterfaceiv(program, interface, GL_ACTIVE_RESOURCES, &count);
    std::vector<Resource> found;
    for (GLint i = 0; i < count; ++i) {
        // The values come back in the order asked for: type in values[0], location in values[1].
        const GLenum properties[] = {GL_TYPE, GL_LOCATION};
        GLint values[2] = {0, 0};
        glGetProgramResourceiv(program, interface, GLuint(i), 2, properties, 2, nullptr, values);
        char name[256] = {};
        glGetProgramResourceName(program, interface, GLuint(i), sizeof name, nullptr, name);
        found.push_back({name, values[0], values[1]});
    }
    return found;
}

class SceneProgramTest : public testing::TestWithParam<SceneProgram> {
protected:
    // A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(context.ok());
        build = buildProgram(GetParam());
    }

    GlContext context;
    Build build;
};

TEST_P(SceneProgramTest, CompilesAndLinksWithoutErrors)
{
    EXPECT_TRUE(build.ok) << build.logs;
    EXPECT_TRUE(context.errors().empty()) << context.errors().front().text;
}

TEST_P(SceneProgramTest, ActiveUniformsAreExactlyTheSceneUniforms)
{
    ASSERT_TRUE(build.ok) << build.logs;
    std::map<std::string, GLenum> active;
    for (const Resource& uniform : activeResources(build.program, GL_UNIFORM))
        active[uniform.name] = GLenum(uniform.type);
    // Equal maps mean that a missing uniform, an extra one and a changed type all fail.
    EXPECT_EQ(active, GetParam().uniforms);
}

TEST_P(SceneProgramTest, InputsComeFromTheMeshLayout)
{
    ASSERT_TRUE(build.ok) << build.logs;
    // Location -> type of the mesh's vertex attributes.
    const std::map<GLint, GLenum> meshLayout = {
        {0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC3}, {2, GL_FLOAT_VEC2}, {3, GL_FLOAT_VEC3}, {4, GL_FLOAT_VEC3}};
    std::set<GLint> locations;
    for (const Resource& input : activeResources(build.program, GL_PROGRAM_INPUT)) {
        // Stops before the at() below could throw. A built-in input such as gl_VertexID has
        // location -1 and would fail here.
        ASSERT_EQ(meshLayout.count(input.location), 1u) << input.name << " at " << input.location;
        EXPECT_EQ(GLenum(input.type), meshLayout.at(input.location)) << input.name;
        locations.insert(input.location);
    }
    EXPECT_EQ(locations, GetParam().inputLocations);
}

TEST_P(SceneProgramTest, OutputsAreTheThreeColourTargets)
{
    ASSERT_TRUE(build.ok) << build.logs;
    std::set<GLint> locations;
    for (const Resource& output : activeResources(build.program, GL_PROGRAM_OUTPUT)) {
        EXPECT_EQ(GLenum(output.type), GLenum(GL_FLOAT_VEC3)) << output.name;
        locations.insert(output.location);
    }
    EXPECT_EQ(locations, (std::set<GLint>{0, 1, 2}));
}

TEST_P(SceneProgramTest, PassesTheReferenceCompiler)
{
    for (const char* file : {GetParam().vertexFile, GetParam().fragmentFile}) {
        // The shell joins the error stream to the output, so the failure message shows both.
        const std::string command = "glslangValidator " + shaderDir + file + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char chunk[512];
        while (fgets(chunk, sizeof chunk, pipe) != nullptr)
            output += chunk;
        // Closed only after reading to the end, so the compiler can finish writing. A shell that
        // cannot find the command exits with 127, which also fails the check.
        const int status = pclose(pipe);
        EXPECT_EQ(status, 0) << command << "\n" << output
                             << "(glslangValidator comes with the glslang-tools package)";
    }
}

// The name becomes the end of the test's name, as in
// Scene/SceneProgramTest.CompilesAndLinksWithoutErrors/Base, so each must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Scene, SceneProgramTest, testing::ValuesIn(scenePrograms),
                         [](const testing::TestParamInfo<SceneProgram>& program) { return program.param.name; });

} // namespace
