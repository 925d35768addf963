#pragma once

#include "gl/gl.h"

// Gives the bound 2D texture a `width` x `height` image of half floats, its
// contents undefined, for the frame's HDR targets: RGB on the desktop, RGBA
// on the page, whose WebGL 2 renders to half floats in four channels only
// (with EXT_color_buffer_float). Either way the passes use three.
void allocateHdrTexture(GLsizei width, GLsizei height);
