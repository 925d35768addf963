#pragma once

#include "gl/gl.h"

// A rectangle over the whole of normalized device coordinates with texture
// coordinates 0..1, drawn by the full-screen passes. Attribute 0 is the
// position (vec3), attribute 1 the texture coordinate (vec2).
class ScreenQuad {
public:
    ScreenQuad();

    // Draws into whatever framebuffer, program and textures are bound; leaves
    // no vertex array bound.
    void draw() const;

    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
};
