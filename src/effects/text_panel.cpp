/*
 * Draws a text over the finished frame as white letters on a translucent black box in the top-left
 * corner. panelTriangles does the geometry without any GL call, and TextPanel::draw uploads its
 * result and draws it in two parts. Both rely on the box's vertices coming first in the list. The
 * triangles are rebuilt and uploaded at every draw, so the text may change freely between frames.
 */
#include "effects/text_panel.h"

#include <stb_easy_font.h>

namespace {

// In font units: the box's distance from the corner, and the room between
// its edge and the letters.
constexpr float margin = 4.0f;
constexpr float padding = 4.0f;
// stb_easy_font needs about 270 bytes a character; this leaves room.
constexpr size_t fontBytesPerCharacter = 400;

// stb_easy_font's vertex: position, an unused depth, and a colour we set by uniform.
struct FontVertex {
    // stb_easy_font writes raw 16-byte vertices into the buffer, so the order and types of these
    // fields must stay as they are.
    float x, y, z;
    unsigned char color[4];
};

const glm::vec3 boxColor(0.0f, 0.0f, 0.0f);
constexpr float boxOpacity = 0.65f;
const glm::vec3 letterColor(1.0f, 1.0f, 1.0f);

// Takes the corners in order around the quad and splits it along the a-c diagonal into two
// triangles, six vertices in all.
void addQuad(std::vector<glm::vec2>& triangles, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d)
{
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
}

// Sets a capability back to what it was.
void setEnabled(GLenum capability, GLboolean enabled)
{
    if (enabled == GL_TRUE)
        glEnable(capability);
    else
        glDisable(capability);
}

} // namespace

std::vector<glm::vec2> panelTriangles(const std::string& text, float scale)
{
    // stb_easy_font takes a non-const, null-terminated char pointer, hence the copy.
    std::vector<char> characters(text.begin(), text.end());
    characters.push_back('\0');
    const float width = float(stb_easy_font_width(characters.data()));
    const float height = float(stb_easy_font_height(characters.data()));

    std::vector<glm::vec2> triangles;
    const glm::vec2 boxTopLeft = glm::vec2(margin) * scale;
    // The margin counts once and the padding on both sides. A text 50 units wide at scale 2 gives
    // a box from 8 to (4 + 8 + 50) * 2 = 124.
    const glm::vec2 boxBottomRight = (glm::vec2(margin + 2.0f * padding) + glm::vec2(width, height)) * scale;
    addQuad(triangles, boxTopLeft, {boxBottomRight.x, boxTopLeft.y}, boxBottomRight,
            {boxTopLeft.x, boxBottomRight.y});

    // The count includes the null byte, so even an empty text gets a buffer. Ten characters give
    // 11 * 400 / 16 = 275 vertices.
    std::vector<FontVertex> quads(characters.size() * fontBytesPerCharacter / sizeof(FontVertex));
    // Returns the number of quads, four vertices each. Letters start at 8 units, inside the box's
    // padding, and are scaled below by the same factor as the box.
    const int quadCount = stb_easy_font_print(margin + padding, margin + padding, characters.data(), nullptr,
                                              quads.data(), int(quads.size() * sizeof(FontVertex)));
    for (int q = 0; q < quadCount; ++q) {
        const FontVertex* corner = &quads[size_t(q) * 4];
        const auto at = [&](int i) { return glm::vec2(corner[i].x, corner[i].y) * scale; };
        addQuad(triangles, at(0), at(1), at(2), at(3));
    }
    return triangles;
}

TextPanel::TextPanel(Shader shader) : panelShader(shader)
{
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // A generated name becomes an object only when first bound, so labelling has to follow the
    // binds. The -1 says the label is null-terminated.
    glObjectLabel(GL_VERTEX_ARRAY, vertexArray, -1, "text panel");
    glObjectLabel(GL_BUFFER, vertexBuffer, -1, "text panel vertices");
    glEnableVertexAttribArray(0);
    // The vertex array remembers this buffer and layout, so draw needs only to bind it and refill
    // the buffer.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
}

void TextPanel::draw(const std::string& text, int framebufferWidth, int framebufferHeight, float scale) const
{
    if (panelShader.programId == 0 || framebufferWidth <= 0 || framebufferHeight <= 0)
        return;
    const std::vector<glm::vec2> triangles = panelTriangles(text, scale);

    // The frame's passes count on these; the panel sets its own and puts them back.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint polygonMode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean cullFace = glIsEnabled(GL_CULL_FACE);
    const GLboolean blend = glIsEnabled(GL_BLEND);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); // readable in wireframe mode too
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE); // the font's quads wind either way
    glEnable(GL_BLEND);
    // At opacity 0.65 the black box leaves 35% of the scene's colour: a value of 1.0 behind it
    // becomes 0.35.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    panelShader.activate();
    panelShader.setUniformVec2("framebufferSize", float(framebufferWidth), float(framebufferHeight));
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Replaces the buffer's whole storage, so a longer or shorter text needs no size check.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triangles.size() * sizeof(glm::vec2)), triangles.data(),
                 GL_STREAM_DRAW);
    panelShader.setUniformVec3("color", boxColor);
    panelShader.setUniformFloat("opacity", boxOpacity);
    // With the depth test off, the later draw lies on top, so the box has to come before the
    // letters.
    glDrawArrays(GL_TRIANGLES, 0, panelBoxVertexCount);
    panelShader.setUniformVec3("color", letterColor);
    panelShader.setUniformFloat("opacity", 1.0f);
    glDrawArrays(GL_TRIANGLES, panelBoxVertexCount, GLsizei(triangles.size()) - panelBoxVertexCount);
    glBindVertexArray(0);

    // The saved state goes back only after both draws, which depend on the panel's own settings.
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glPolygonMode(GL_FRONT_AND_BACK, GLenum(polygonMode[0]));
    setEnabled(GL_DEPTH_TEST, depthTest);
    setEnabled(GL_CULL_FACE, cullFace);
    setEnabled(GL_BLEND, blend);
}
