#pragma once

#include "gl/gl.h"

// The scene pass's target: three half-float colour textures (scene image,
// bloom source, the eye's depth) and a depth renderbuffer, all of one size:
// the window's, times the render scale.
struct HdrFramebuffer {
    GLuint hdrFramebuffer = 0;
    GLuint hdrColorTextures[3] = {0, 0, 0};
    GLuint hdrDepthRenderbuffer = 0;
};

// Creates the framebuffer with its attachments, at the window's size, and all
// three draw buffers, and checks that it is complete (gl/framebuffer_check.h).
// Leaves framebuffer 0 bound and the last colour texture bound to
// GL_TEXTURE_2D on the active unit.
HdrFramebuffer createHdrFramebuffer();

// Gives the textures and the renderbuffer a new size, and checks the
// framebuffer again; their contents are undefined until drawn again. Leaves
// framebuffer 0 and the last colour texture bound.
void resizeHdrFramebuffer(const HdrFramebuffer& target, int width, int height);
