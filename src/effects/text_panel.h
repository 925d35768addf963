#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gl/gl.h"
#include "assets/shader.h"

// The first vertices of panelTriangles: the box's two triangles.
constexpr int panelBoxVertexCount = 6;

// The panel's triangles in pixels from the framebuffer's top-left corner: the
// box, then the letters of `text` (lines split at '\n') in stb_easy_font's
// bitmap font, `scale` pixels to one unit of the font.
std::vector<glm::vec2> panelTriangles(const std::string& text, float scale);

// Lines of text on a dark translucent box in the top-left corner of the
// default framebuffer, drawn over whatever it holds.
class TextPanel {
public:
    // The program of shaders/figures.vert and shaders/figures.frag.
    explicit TextPanel(Shader panelShader);

    // Draws filled whatever the polygon mode, under a viewport of the whole
    // framebuffer; the viewport, polygon mode, depth test, face culling and
    // blending are as before afterwards. Draws nothing without a program.
    void draw(const std::string& text, int framebufferWidth, int framebufferHeight, float scale) const;

    Shader panelShader;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
};
