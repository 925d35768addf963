#pragma once

#include "gl/gl.h"

// The scene pass's target: three half-float colour textures (scene image,
// bloom source, unused third output) and a depth renderbuffer, all at the
// fixed window size.
struct HdrFramebuffer {
    GLuint hdrFramebuffer = 0;
    GLuint hdrColorTextures[3] = {0, 0, 0};
    GLuint hdrDepthRenderbuffer = 0;
};

// Creates the framebuffer with its attachments and all three draw buffers.
// Leaves framebuffer 0 bound and the last colour texture bound to
// GL_TEXTURE_2D on the active unit.
HdrFramebuffer createHdrFramebuffer();
