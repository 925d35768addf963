#include "effects/screen_quad.h"

#include "gl/object_label.h"

namespace {

// x, y, z, u, v per vertex, in triangle-strip order; both triangles wind
// counter-clockwise so the quad survives back-face culling.
const GLfloat uprightVertices[20] = {
    -1.0f, 1.0f,  0.0f, 0.0f, 1.0f, // top left
    -1.0f, -1.0f, 0.0f, 0.0f, 0.0f, // bottom left
    1.0f,  1.0f,  0.0f, 1.0f, 1.0f, // top right
    1.0f,  -1.0f, 0.0f, 1.0f, 0.0f, // bottom right
};

// The same turned about the x axis: the texture's top row on the target's
// first row, both triangles winding clockwise.
const GLfloat upsideDownVertices[20] = {
    -1.0f, -1.0f, 0.0f, 0.0f, 1.0f, // top left of the texture
    -1.0f, 1.0f,  0.0f, 0.0f, 0.0f, // bottom left
    1.0f,  -1.0f, 0.0f, 1.0f, 1.0f, // top right
    1.0f,  1.0f,  0.0f, 1.0f, 0.0f, // bottom right
};

constexpr GLsizei vertexStride = 5 * sizeof(GLfloat);

} // namespace

ScreenQuad::ScreenQuad(Orientation orientation_) : orientation(orientation_)
{
    const bool upright = orientation == Orientation::Upright;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    labelObject(GlObject::VertexArray, vertexArray, upright ? "screen quad" : "screen quad, upside down");
    labelObject(GlObject::Buffer, vertexBuffer, upright ? "screen quad vertices" : "screen quad vertices, upside down");
    glBufferData(GL_ARRAY_BUFFER, sizeof(uprightVertices), upright ? uprightVertices : upsideDownVertices,
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vertexStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, vertexStride,
                          reinterpret_cast<const void*>(3 * sizeof(GLfloat)));
}

void ScreenQuad::draw() const
{
    // Turned over, the quad's front is its clockwise side.
    const bool upsideDown = orientation == Orientation::UpsideDown;
    if (upsideDown)
        glFrontFace(GL_CW);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    if (upsideDown)
        glFrontFace(GL_CCW);
}
