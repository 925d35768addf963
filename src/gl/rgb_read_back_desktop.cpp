/*
 * Passes straight to glReadPixels, which lays out the RGB rows itself.
 */
#include "gl/rgb_read_back.h"

void readRgbPixels(GLsizei width, GLsizei height, void* destination)
{
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, destination);
}
