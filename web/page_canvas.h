#pragma once

#include "gl/render_size.h"

// The picture's place on the page: the canvas fills the box the page's
// layout gives it (the window less the controls, or the whole screen), in
// the page's CSS pixels, where the cursor and the fingers lie. The frame
// is drawn for the screen's own pixels of that box; the canvas's drawing
// buffer holds the picture as drawn, at the render scale, and the browser
// stretches it over the box.
struct CanvasBox {
    WindowSize units;  // CSS pixels
    WindowSize pixels; // the screen's pixels over it
};

// The canvas's box as the layout has it now.
CanvasBox measureCanvasBox();

// Gives the canvas's drawing buffer `size` pixels (clearing it when that
// is a change).
void sizeCanvasBuffer(WindowSize size);
