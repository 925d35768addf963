#pragma once

#include "gl/gl.h"

// A rectangle over the whole of normalized device coordinates with texture
// coordinates 0..1, drawn by the full-screen passes. Attribute 0 is the
// position (vec3), attribute 1 the texture coordinate (vec2).
class ScreenQuad {
public:
    // Upright: texture coordinate (0, 0) at the bottom-left corner. Upside
    // down: at the top-left, for a target kept top row first, where the
    // image then lies the right way up (see app/picture_target.h).
    enum class Orientation { Upright, UpsideDown };

    explicit ScreenQuad(Orientation orientation = Orientation::Upright);

    // Draws into whatever framebuffer, program and textures are bound; leaves
    // no vertex array bound.
    void draw() const;

    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    Orientation orientation;
};
