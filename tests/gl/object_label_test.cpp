#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/object_label.h"
#include "support/gl_context.h"

namespace {

GLuint boundBuffer()
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    return name;
}

GLuint boundFramebuffer()
{
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return name;
}

GLuint begunQuery()
{
    GLuint name = 0;
    glGenQueries(1, &name);
    glBeginQuery(GL_TIME_ELAPSED, name);
    glEndQuery(GL_TIME_ELAPSED);
    return name;
}

GLuint boundRenderbuffer()
{
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    return name;
}

GLuint boundTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    return name;
}

GLuint boundVertexArray()
{
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    glBindVertexArray(name);
    return name;
}

// A name of each kind, made as the program makes one: a name is an object
// once it has been bound or begun.
struct Kind {
    GlObject kind;
    GLenum identifier; // what the GL calls that kind
    std::function<GLuint()> make;
};

const std::vector<Kind> kinds = {
    {GlObject::Buffer, GL_BUFFER, boundBuffer},
    {GlObject::Framebuffer, GL_FRAMEBUFFER, boundFramebuffer},
    {GlObject::Program, GL_PROGRAM, [] { return glCreateProgram(); }},
    {GlObject::Query, GL_QUERY, begunQuery},
    {GlObject::Renderbuffer, GL_RENDERBUFFER, boundRenderbuffer},
    {GlObject::Shader, GL_SHADER, [] { return glCreateShader(GL_VERTEX_SHADER); }},
    {GlObject::Texture, GL_TEXTURE, boundTexture},
    {GlObject::VertexArray, GL_VERTEX_ARRAY, boundVertexArray},
};

std::string labelOf(GLenum identifier, GLuint name)
{
    std::vector<char> text(1024, '\0');
    GLsizei length = 0;
    glGetObjectLabel(identifier, name, GLsizei(text.size()), &length, text.data());
    return std::string(text.data(), size_t(length));
}

} // namespace

// Each kind of object gets its label under the GL's own name for that kind;
// a label longer than the 255 characters every GL takes keeps its first 255
// instead of being refused (a long data folder makes a program's label,
// its two shader files' paths, that long).
TEST(ObjectLabel, EachKindIsLabelledAndALongLabelKeepsWhatEveryGlTakes)
{
    GlContext gl;
    ASSERT_TRUE(gl.ok());
    const std::string longLabel = "/a/data/folder/" + std::string(300, 'x') + "/shaders/base.vert";
    for (const Kind& kind : kinds) {
        const GLuint name = kind.make();
        labelObject(kind.kind, name, "shadow depth");
        EXPECT_EQ(labelOf(kind.identifier, name), "shadow depth") << kind.identifier;
        labelObject(kind.kind, name, longLabel);
        EXPECT_EQ(labelOf(kind.identifier, name), longLabel.substr(0, 255)) << kind.identifier;
    }
    EXPECT_TRUE(gl.errors().empty()) << gl.errors().front().text;
}
