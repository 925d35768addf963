#include "gl/polygon_mode.h"

#include "gl/gl.h"

void drawAsWireframe(bool on)
{
    glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
}
