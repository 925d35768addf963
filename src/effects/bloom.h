#pragma once

#include <glm/glm.hpp>

#include "gl/gl.h"
#include "assets/shader.h"
#include "effects/screen_quad.h"

// The bloom blur: ten separable passes, alternating x and y, ping-ponging
// between two half-float targets of the scene image's size.
class Bloom {
public:
    // Keeps the quad without owning it; the quad must outlive the Bloom.
    explicit Bloom(ScreenQuad* quad);

    // Creates both targets, at the window's size, each checked for
    // completeness (gl/framebuffer_check.h). Leaves target 1 and its texture
    // bound.
    void createTargets();
    // Gives both targets a new size (the scene image's), checked again, and
    // the blur its texel. Leaves framebuffer 0 and texture 1 bound.
    void resizeTargets(int width, int height);
    // Makes both targets `width` x `height`: creates them the first time,
    // resizes them when the size changed since.
    void fitTargets(int width, int height);
    bool targetsMade() const { return pingPongFramebuffers[0] != 0; }

    // Blurs sourceTexture (read by the first pass only, never written) with
    // `blurShader`, the program of shaders/bloom.vs and bloom.fs, and
    // returns the texture holding the result, always pingPongTextures[0].
    // Draws under the caller's viewport, which must cover the targets' size;
    // leaves framebuffer 0 and the blur program bound.
    GLuint blur(const Shader& blurShader, GLuint sourceTexture) const;

    GLuint pingPongFramebuffers[2] = {0, 0};
    GLuint pingPongTextures[2] = {0, 0};
    ScreenQuad* quad;
    glm::vec2 inverseTexelSize{0.0f, 0.0f};

private:
    int targetWidth = 0;
    int targetHeight = 0;
};

constexpr int bloomPassCount = 10;
