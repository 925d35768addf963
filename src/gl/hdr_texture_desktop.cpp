/*
 * Allocates level 0 of the bound texture without uploading any pixels.
 */
#include "gl/hdr_texture.h"

void allocateHdrTexture(GLsizei width, GLsizei height)
{
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16F, width, height, 0, GL_RGB, GL_FLOAT, nullptr);
}
