#pragma once

// The page's stand-in for the desktop's generated OpenGL 4.3 core loader,
// which src/gl/gl.h includes by this name: WebGL 2 through Emscripten's
// OpenGL ES 3.0 entry points, and what the program uses of desktop OpenGL
// that WebGL 2 lacks, mapped onto what the page has (web/webgl_calls.cpp):
//  - object labels and debug groups do nothing (the console says so once);
//  - the polygon mode goes through WEBGL_polygon_mode where the browser has it;
//  - glDrawBuffer is glDrawBuffers with one buffer;
//  - GPU times come from EXT_disjoint_timer_query_webgl2 where the browser has it;
//  - the formats WebGL 2 cannot render to or take unsized are swapped for
//    ones it can, in glTexImage2D and glRenderbufferStorage, and RGB pixels
//    are read as RGBA, in glReadPixels;
//  - shader sources get their GLSL ES 3.00 form (web/glsl_es.h) in glShaderSource.
// Like the desktop loader, it names the entry points through macros.
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#ifdef __cplusplus
extern "C" {
#endif

// Desktop names for what the page maps.
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
#define GL_TIME_ELAPSED 0x88BF
#define GL_DEBUG_SOURCE_APPLICATION 0x824A
#define GL_BUFFER 0x82E0
#define GL_SHADER 0x82E1
#define GL_PROGRAM 0x82E2
#define GL_VERTEX_ARRAY 0x8074
#define GL_QUERY 0x82E3

void webObjectLabel(GLenum identifier, GLuint name, GLsizei length, const GLchar* label);
void webPushDebugGroup(GLenum source, GLuint id, GLsizei length, const GLchar* message);
void webPopDebugGroup(void);
void webPolygonMode(GLenum face, GLenum mode);
void webDrawBuffer(GLenum buffer);
void webGetQueryObjectui64v(GLuint id, GLenum name, GLuint64* value);
void webBeginQuery(GLenum target, GLuint id);
void webEndQuery(GLenum target);
void webTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                   GLenum format, GLenum type, const void* pixels);
void webRenderbufferStorage(GLenum target, GLenum internalFormat, GLsizei width, GLsizei height);
void webReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels);
void webShaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths);

#define glObjectLabel webObjectLabel
#define glPushDebugGroup webPushDebugGroup
#define glPopDebugGroup webPopDebugGroup
#define glPolygonMode webPolygonMode
#define glDrawBuffer webDrawBuffer
#define glGetQueryObjectui64v webGetQueryObjectui64v
#define glBeginQuery webBeginQuery
#define glEndQuery webEndQuery
#define glTexImage2D webTexImage2D
#define glRenderbufferStorage webRenderbufferStorage
#define glReadPixels webReadPixels
#define glShaderSource webShaderSource

#ifdef __cplusplus
}
#endif
