#include "page_canvas.h"

#include <emscripten.h>

namespace {

// clang-format off
// The screen's pixels over the box are its CSS pixels times
// devicePixelRatio, up to a 4K screen's pixels (3840 x 2160): a larger
// picture would cost the scene's passes and the panels more than anyone
// sees on a screen that size.
// Emscripten's GLFW window keeps its own size: setting it from here would
// take the page out of full screen (its glfwSetWindowSize does), and it
// knows no CSS pixels apart from the buffer's, so the frame is told both
// sizes by the host instead.
EM_JS(void, measureCanvas, (int* sizes), {
    const canvas = Module.canvas;
    const width = Math.max(1, canvas.clientWidth);
    const height = Math.max(1, canvas.clientHeight);
    const budget = 3840 * 2160;
    const ratio = Math.min(window.devicePixelRatio || 1, Math.sqrt(budget / (width * height)));
    HEAP32.set([width, height, Math.max(1, Math.round(width * ratio)), Math.max(1, Math.round(height * ratio))],
               sizes >> 2);
});

EM_JS(void, sizeCanvas, (int width, int height), {
    const canvas = Module.canvas;
    if (canvas.width !== width)
        canvas.width = width;
    if (canvas.height !== height)
        canvas.height = height;
});
// clang-format on

} // namespace

CanvasBox measureCanvasBox()
{
    int sizes[4];
    measureCanvas(sizes);
    return {{sizes[0], sizes[1]}, {sizes[2], sizes[3]}};
}

void sizeCanvasBuffer(WindowSize size)
{
    sizeCanvas(size.width, size.height);
}
