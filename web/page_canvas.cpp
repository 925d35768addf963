#include "page_canvas.h"

#include <emscripten.h>

namespace {

// clang-format off
// The drawing buffer holds the box's CSS pixels times devicePixelRatio, up
// to a 4K screen's pixels (3840 x 2160): a larger buffer would cost the
// picture's final stretch and the panels more than anyone sees on a screen
// that size, while the render scale keeps the scene's own passes cheap.
// Emscripten's GLFW window keeps its own size: setting it from here would
// take the page out of full screen (its glfwSetWindowSize does), and it
// knows no CSS pixels apart from the buffer's, so the frame is told both
// sizes by the host instead.
EM_JS(void, fitCanvas, (int* sizes), {
    const canvas = Module.canvas;
    const width = Math.max(1, canvas.clientWidth);
    const height = Math.max(1, canvas.clientHeight);
    const budget = 3840 * 2160;
    const ratio = Math.min(window.devicePixelRatio || 1, Math.sqrt(budget / (width * height)));
    const pixelWidth = Math.max(1, Math.round(width * ratio));
    const pixelHeight = Math.max(1, Math.round(height * ratio));
    if (canvas.width !== pixelWidth)
        canvas.width = pixelWidth;
    if (canvas.height !== pixelHeight)
        canvas.height = pixelHeight;
    HEAP32.set([width, height, pixelWidth, pixelHeight], sizes >> 2);
});
// clang-format on

} // namespace

CanvasSize fitCanvasToItsBox()
{
    int sizes[4];
    fitCanvas(sizes);
    return {{sizes[0], sizes[1]}, {sizes[2], sizes[3]}};
}
