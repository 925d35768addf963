#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/object_label.h"
#include "support/gl_context.h"

namespace {

// Makes a name of `generate`'s kind an object, as the program does: by
// binding it, or beginning it.
std::function<GLuint()> made(void (*generate)(GLsizei, GLuint*), std::function<void(GLuint)> makeObject)
{
    return [generate, makeObject] {
        GLuint name = 0;
        generate(1, &name);
        makeObject(name);
        return name;
    };
}

struct Kind {
    GlObject kind;
    GLenum identifier; // what the GL calls that kind
    std::function<GLuint()> make;
};

// The GL's entry points are there once a context is: call with one current.
std::vector<Kind> everyKind()
{
    return {
        {GlObject::Buffer, GL_BUFFER, made(glGenBuffers, [](GLuint name) { glBindBuffer(GL_ARRAY_BUFFER, name); })},
        {GlObject::Framebuffer, GL_FRAMEBUFFER,
         made(glGenFramebuffers,
              [](GLuint name) {
                  glBindFramebuffer(GL_FRAMEBUFFER, name);
                  glBindFramebuffer(GL_FRAMEBUFFER, 0);
              })},
        {GlObject::Program, GL_PROGRAM, [] { return glCreateProgram(); }},
        {GlObject::Query, GL_QUERY,
         made(glGenQueries,
              [](GLuint name) {
                  glBeginQuery(GL_TIME_ELAPSED, name);
                  glEndQuery(GL_TIME_ELAPSED);
              })},
        {GlObject::Renderbuffer, GL_RENDERBUFFER,
         made(glGenRenderbuffers, [](GLuint name) { glBindRenderbuffer(GL_RENDERBUFFER, name); })},
        {GlObject::Shader, GL_SHADER, [] { return glCreateShader(GL_VERTEX_SHADER); }},
        {GlObject::Texture, GL_TEXTURE, made(glGenTextures, [](GLuint name) { glBindTexture(GL_TEXTURE_2D, name); })},
        {GlObject::VertexArray, GL_VERTEX_ARRAY, made(glGenVertexArrays, [](GLuint name) { glBindVertexArray(name); })},
    };
}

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
    for (const Kind& kind : everyKind()) {
        const GLuint name = kind.make();
        labelObject(kind.kind, name, "shadow depth");
        EXPECT_EQ(labelOf(kind.identifier, name), "shadow depth") << kind.identifier;
        labelObject(kind.kind, name, longLabel);
        EXPECT_EQ(labelOf(kind.identifier, name), longLabel.substr(0, 255)) << kind.identifier;
    }
    EXPECT_TRUE(gl.errors().empty()) << gl.errors().front().text;
}
