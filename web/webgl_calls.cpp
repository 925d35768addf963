// The desktop OpenGL calls the program makes that WebGL 2 lacks, mapped onto
// what the page has (see include/glad/gl.h). What cannot be had is said once
// on the console, and the page goes on without it.
#include <glad/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include <emscripten.h>

#include "glsl_es.h"

#undef glObjectLabel
#undef glPushDebugGroup
#undef glPopDebugGroup
#undef glPolygonMode
#undef glDrawBuffer
#undef glGetQueryObjectui64v
#undef glBeginQuery
#undef glEndQuery
#undef glTexImage2D
#undef glRenderbufferStorage
#undef glReadPixels
#undef glShaderSource

namespace {

void sayOnce(bool& said, const char* line)
{
    if (!said)
        std::fprintf(stderr, "%s\n", line);
    said = true;
}

bool namesSaid = false;
bool polygonModeSaid = false;
bool timerSaid = false;

// clang-format off
// Filled, the polygons need no extension, which is enabled (and the browser
// warns of it) only once wireframe is asked for.
EM_JS(int, setPolygonModeOfContext, (GLenum face, GLenum mode), {
    if (mode === 0x1B02 && !GLctx.polygonModeExtension)
        return 1;
    GLctx.polygonModeExtension = GLctx.polygonModeExtension || GLctx.getExtension('WEBGL_polygon_mode');
    if (!GLctx.polygonModeExtension)
        return 0;
    GLctx.polygonModeExtension.polygonModeWEBGL(face, mode);
    return 1;
});

EM_JS(int, contextHasTimerQueries, (), {
    return GLctx.getExtension('EXT_disjoint_timer_query_webgl2') ? 1 : 0;
});
// clang-format on

bool timerQueries()
{
    static const bool has = contextHasTimerQueries() != 0;
    if (!has)
        sayOnce(timerSaid, "This browser has no EXT_disjoint_timer_query_webgl2: the figures panel shows no GPU times");
    return has;
}

// The internal format and pixel format WebGL 2 takes for the desktop's:
// half floats it renders to in four channels only, one- and two-channel
// images and depth need sized formats.
void swapTextureFormat(GLint& internalFormat, GLenum& format, GLenum type)
{
    switch (internalFormat) {
    case GL_RGB16F:
        internalFormat = GL_RGBA16F;
        format = GL_RGBA;
        break;
    case GL_RED:
        internalFormat = GL_R8;
        break;
    case GL_RG:
        internalFormat = GL_RG8;
        break;
    case GL_DEPTH_COMPONENT:
        internalFormat = type == GL_FLOAT ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT24;
        break;
    default:
        break;
    }
}

} // namespace

extern "C" {

void webObjectLabel(GLenum, GLuint, GLsizei, const GLchar*)
{
    sayOnce(namesSaid, "WebGL has no object labels or debug groups: a graphics debugger sees the page's "
                       "objects and passes unnamed");
}

void webPushDebugGroup(GLenum, GLuint, GLsizei, const GLchar*)
{
    sayOnce(namesSaid, "WebGL has no object labels or debug groups: a graphics debugger sees the page's "
                       "objects and passes unnamed");
}

void webPopDebugGroup(void) {}

void webPolygonMode(GLenum face, GLenum mode)
{
    if (setPolygonModeOfContext(face, mode) == 0 && mode != GL_FILL)
        sayOnce(polygonModeSaid, "This browser has no WEBGL_polygon_mode: wireframe draws filled");
}

void webDrawBuffer(GLenum buffer)
{
    glDrawBuffers(1, &buffer);
}

void webBeginQuery(GLenum target, GLuint id)
{
    if (target != GL_TIME_ELAPSED || timerQueries())
        glBeginQuery(target, id);
}

void webEndQuery(GLenum target)
{
    if (target != GL_TIME_ELAPSED || timerQueries())
        glEndQuery(target);
}

// WebGL 2 reads 32 bits of a query's result: four seconds of GPU time.
void webGetQueryObjectui64v(GLuint id, GLenum name, GLuint64* value)
{
    GLuint low = 0;
    glGetQueryObjectuiv(id, name, &low);
    *value = low;
}

void webTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                   GLenum format, GLenum type, const void* pixels)
{
    swapTextureFormat(internalFormat, format, type);
    glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

void webRenderbufferStorage(GLenum target, GLenum internalFormat, GLsizei width, GLsizei height)
{
    if (internalFormat == GL_DEPTH_COMPONENT)
        internalFormat = GL_DEPTH_COMPONENT24;
    glRenderbufferStorage(target, internalFormat, width, height);
}

// WebGL 2 reads RGBA bytes: RGB rows are read as RGBA and packed.
void webReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels)
{
    if (format != GL_RGB || type != GL_UNSIGNED_BYTE || pixels == nullptr) {
        glReadPixels(x, y, width, height, format, type, pixels);
        return;
    }
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    const size_t rowBytes = (size_t(width) * 3 + size_t(packAlignment) - 1) / size_t(packAlignment) * size_t(packAlignment);
    auto* rows = static_cast<unsigned char*>(pixels);
    for (GLsizei row = 0; row < height; ++row)
        for (GLsizei column = 0; column < width; ++column)
            for (int channel = 0; channel < 3; ++channel)
                rows[size_t(row) * rowBytes + size_t(column) * 3 + size_t(channel)] =
                    rgba[(size_t(row) * size_t(width) + size_t(column)) * 4 + size_t(channel)];
}

void webShaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths)
{
    std::string source;
    for (GLsizei i = 0; i < count; ++i)
        source += lengths != nullptr && lengths[i] >= 0 ? std::string(strings[i], size_t(lengths[i])) : strings[i];
    GLint stage = 0;
    glGetShaderiv(shader, GL_SHADER_TYPE, &stage);
    const std::string es = glslEsFromDesktop(source, stage == GL_VERTEX_SHADER);
    const GLchar* text = es.c_str();
    glShaderSource(shader, 1, &text, nullptr);
}

} // extern "C"
