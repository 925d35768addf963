/*
 * Sets the mode for front and back faces together and always reports success.
 */
#include "gl/polygon_mode.h"

#include "gl/gl.h"

bool drawAsWireframe(bool on)
{
    glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
    return true;
}
