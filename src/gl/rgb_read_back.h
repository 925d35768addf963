#pragma once

#include "gl/gl.h"

// Reads the lower-left `width` x `height` pixels of the bound read
// framebuffer's read buffer as RGB bytes, each row laid out as
// GL_PACK_ALIGNMENT says, into `destination`, or on the desktop, when it is
// null, into the bound pixel pack buffer. The page's WebGL 2 reads RGBA
// only: there the rows are read as RGBA and packed, to the same bytes.
void readRgbPixels(GLsizei width, GLsizei height, void* destination);
