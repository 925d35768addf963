/*
 * Translates the program's object kinds to GL's identifiers and passes each label on with a capped
 * length.
 */
#include "gl/object_label.h"

#include <algorithm>

namespace {

GLenum identifierOf(GlObject kind)
{
    switch (kind) {
    case GlObject::Buffer: return GL_BUFFER;
    case GlObject::Framebuffer: return GL_FRAMEBUFFER;
    case GlObject::Program: return GL_PROGRAM;
    case GlObject::Query: return GL_QUERY;
    case GlObject::Renderbuffer: return GL_RENDERBUFFER;
    case GlObject::Shader: return GL_SHADER;
    case GlObject::Texture: return GL_TEXTURE;
    case GlObject::VertexArray: return GL_VERTEX_ARRAY;
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn of
    // a kind left out.
    return GL_NONE;
}

// GL_MAX_LABEL_LENGTH is at least 256, the terminating zero included.
constexpr size_t longestLabel = 255;

} // namespace

void labelObject(GlObject kind, GLuint name, const std::string& label)
{
    // GL reads only the given length, so a 300-character label is cut to 255 without a copy.
    glObjectLabel(identifierOf(kind), name, GLsizei(std::min(label.size(), longestLabel)), label.c_str());
}
