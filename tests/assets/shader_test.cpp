/*
 * Builds Shader objects from GLSL files written to a temporary directory, then checks them through
 * GL queries and the captured standard output. The two sources at the top are shared by the tests,
 * which swap one of them for a missing, broken or empty file where a failure path is wanted.
 * GoogleTest makes a new fixture for each test, so context and directory are not carried over from
 * one test to the next. The context has to work before a Shader is built, which SetUp checks
 * first.
 */
#include <cstring>

#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include "asset_fixtures.h"
#include "assets/shader.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"

namespace {

const char* const vertexSource = R"(#version 430 core
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position, 1.0); }
)";

// Every uniform feeds the output colour. A linker may drop a uniform that has no effect, and its
// location would then be -1, so the setter test could not read it back.
const char* const fragmentSource = R"(#version 430 core
uniform bool flag;
uniform int number;
uniform float amount;
uniform vec2 pair;
uniform vec3 triple;
uniform mat4 matrix;
out vec4 colour;
void main()
{
    colour = matrix * vec4(triple, amount) + vec4(pair, float(number), flag ? 1.0 : 0.0);
}
)";

class ShaderTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no GL call of a test runs
    // without a working context.
    void SetUp() override { ASSERT_TRUE(gl.ok()); }

    std::string sourceOf(GLuint shader)
    {
        // The length GL reports counts the terminating null, so a buffer of exactly this size
        // takes the whole source.
        GLint length = 0;
        glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
        std::string text(size_t(length), '\0');
        glGetShaderSource(shader, length, nullptr, text.data());
        // Drops the terminating null that GL wrote into the string. With it the string would be
        // one character longer than the literal it is compared with, and the comparison would
        // fail.
        text.resize(std::strlen(text.c_str()));
        return text;
    }

    GlContext gl;
    TempDir dir;
};

TEST_F(ShaderTest, TwoGoodFilesGiveOneLineAndALinkedProgramWithBothStagesInOrder)
{
    const std::string vertexPath = dir.write("a.vert", vertexSource);
    const std::string fragmentPath = dir.write("a.frag", fragmentSource);
    // The capture spans the constructor alone. The exact comparison after it means that any
    // further line, such as a warning, fails the test.
    testing::internal::CaptureStdout();
    Shader shader(vertexPath, fragmentPath);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading shaders\n");

    ASSERT_NE(shader.programId, 0u);
    GLint linked = GL_FALSE;
    glGetProgramiv(shader.programId, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);

    // Room for four names although two are expected: with an array of two, GL would cut the list
    // off and a third attached stage would go unnoticed.
    GLuint stages[4] = {};
    GLsizei count = 0;
    glGetAttachedShaders(shader.programId, 4, &count, stages);
    ASSERT_EQ(count, 2);
    // Compared index by index with the attached stages, so the vertex shader has to come back
    // first.
    const struct {
        GLenum kind;
        const char* source;
    } expected[] = {{GL_VERTEX_SHADER, vertexSource}, {GL_FRAGMENT_SHADER, fragmentSource}};
    for (int i = 0; i < 2; ++i) {
        GLint kind = 0;
        GLint flaggedForDeletion = GL_FALSE;
        glGetShaderiv(stages[i], GL_SHADER_TYPE, &kind);
        glGetShaderiv(stages[i], GL_DELETE_STATUS, &flaggedForDeletion);
        EXPECT_EQ(GLenum(kind), expected[i].kind) << i;
        EXPECT_EQ(sourceOf(stages[i]), expected[i].source) << i;
        // Deleting an attached shader only flags it; GL keeps it until it is detached or the
        // program goes. That is why its type and source can still be queried here.
        EXPECT_EQ(flaggedForDeletion, GL_TRUE) << "stages live on only through the program";
    }
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(ShaderTest, AnUnreadableFileIsReportedAndNothingIsCreated)
{
    const std::string good = dir.write("good.vert", vertexSource);
    const std::string missing = dir.file("missing.glsl");
    // One unreadable path per case, first the vertex file and then the fragment file, so each is
    // reported by its own path.
    const struct {
        std::string vertexPath, fragmentPath, reported;
    } cases[] = {
        {missing, dir.write("good.frag", fragmentSource), missing},
        {good, missing, missing},
    };
    for (const auto& c : cases) {
        // Counted anew for each case, so only objects left behind by this one constructor call
        // make a difference.
        const int objectsBefore = countShadersAndPrograms();
        testing::internal::CaptureStdout();
        Shader shader(c.vertexPath, c.fragmentPath);
        const std::string output = testing::internal::GetCapturedStdout();

        const std::string head = "Loading shaders\nFailure opening shader file: " + c.reported + "\n";
        // Has to be fatal: if the output were shorter than head, the substr call below would start
        // past its end and throw.
        ASSERT_EQ(output.substr(0, head.size()), head) << output;
        // The rest is the reason for the failure. Its wording is left open, and only its presence
        // and the absence of a line end are checked.
        const std::string description = output.substr(head.size());
        EXPECT_FALSE(description.empty());
        EXPECT_EQ(description.find('\n'), std::string::npos) << "the description ends without a line end";
        EXPECT_EQ(shader.programId, 0u);
        EXPECT_EQ(countShadersAndPrograms(), objectsBefore) << c.vertexPath << " + " << c.fragmentPath;
    }
}

TEST_F(ShaderTest, ASyntaxErrorIsNotReportedAndStillGivesAProgram)
{
    const std::string vertexPath = dir.write("bad.vert", "#version 430 core\nvoid main() { this is not glsl }\n");
    const std::string fragmentPath = dir.write("bad.frag", fragmentSource);
    gl.clearMessages();
    testing::internal::CaptureStdout();
    Shader shader(vertexPath, fragmentPath);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading shaders\n");
    EXPECT_NE(shader.programId, 0u);
    EXPECT_TRUE(glIsProgram(shader.programId));
    // Starts at the opposite of the expected value, so a query that writes nothing cannot pass.
    GLint linked = GL_TRUE;
    glGetProgramiv(shader.programId, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_FALSE);
}

TEST_F(ShaderTest, AnEmptyFileIsCompiledAsAnEmptySource)
{
    // The file exists but holds no bytes, so it must not be taken for an unreadable one: no
    // failure line, and a program name other than 0.
    const std::string vertexPath = dir.write("empty.vert", "");
    const std::string fragmentPath = dir.write("empty.frag", fragmentSource);
    testing::internal::CaptureStdout();
    Shader shader(vertexPath, fragmentPath);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading shaders\n");
    EXPECT_NE(shader.programId, 0u);
}

TEST_F(ShaderTest, CopiesShareTheProgramAndReleaseNothing)
{
    Shader original = shaderFromSources(dir, vertexSource, fragmentSource);
    {
        // The copy is destroyed before the program is made current. GL only flags a current
        // program for deletion, so a destructor that deleted it could otherwise go unseen.
        Shader copy = original;
        EXPECT_EQ(copy.programId, original.programId);
    }
    EXPECT_TRUE(glIsProgram(original.programId));
    original.activate();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(GLuint(current), original.programId);
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(ShaderTest, SettersReachTheCurrentProgram)
{
    Shader shader = shaderFromSources(dir, vertexSource, fragmentSource);
    shader.activate();
    const GLuint program = shader.programId;
    auto integer = [&](const char* name) {
        // No value expected below is -7, so a read that fails to write shows up. A start value of
        // 0 would hide that for the false flag.
        GLint value = -7;
        glGetUniformiv(program, glGetUniformLocation(program, name), &value);
        return value;
    };

    shader.setUniformBool("flag", true);
    EXPECT_EQ(integer("flag"), 1);
    shader.setUniformBool("flag", false);
    EXPECT_EQ(integer("flag"), 0);

    shader.setUniformInt("number", -42);
    EXPECT_EQ(integer("number"), -42);

    shader.setUniformFloat("amount", 2.5f);
    shader.setUniformVec2("pair", 3.0f, -4.0f);
    shader.setUniformVec3("triple", glm::vec3(5.0f, 6.0f, 7.0f));
    // Reused for one, two and three floats. The numbers sent all differ, so a leftover from an
    // earlier read cannot pass for the next uniform.
    GLfloat values[4] = {};
    glGetUniformfv(program, glGetUniformLocation(program, "amount"), values);
    EXPECT_EQ(values[0], 2.5f);
    glGetUniformfv(program, glGetUniformLocation(program, "pair"), values);
    EXPECT_EQ(glm::vec2(values[0], values[1]), glm::vec2(3.0f, -4.0f));
    glGetUniformfv(program, glGetUniformLocation(program, "triple"), values);
    EXPECT_EQ(glm::vec3(values[0], values[1], values[2]), glm::vec3(5.0f, 6.0f, 7.0f));

    // Every element distinct, so a transposition shows.
    glm::mat4 matrix;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            matrix[column][row] = float(column * 10 + row);
    shader.setUniformMat4("matrix", matrix);
    GLfloat sent[16] = {};
    // GL returns the matrix column by column: column 2, row 3 holds 23 and lands at index 2 * 4 +
    // 3 = 11. Transposed, that place would hold 32.
    glGetUniformfv(program, glGetUniformLocation(program, "matrix"), sent);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(sent[column * 4 + row], matrix[column][row]) << column << "," << row;

    // An unknown name is location -1, which the GL ignores.
    shader.setUniformFloat("notThere", 1.0f);
    EXPECT_TRUE(gl.errors().empty());
}

} // namespace
