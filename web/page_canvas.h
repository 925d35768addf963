#pragma once

#include "gl/render_size.h"

// The picture's size on the page: the canvas fills the box the page's
// layout gives it (the window less the controls, or the whole screen), in
// the page's CSS pixels, where the cursor and the fingers lie; it is drawn
// in the screen's own pixels.
struct CanvasSize {
    WindowSize units;  // CSS pixels
    WindowSize pixels; // the canvas's drawing buffer
};

// Sizes the canvas's drawing buffer to its box as it is now, times the
// screen's pixels per CSS pixel, and gives both sizes.
CanvasSize fitCanvasToItsBox();
