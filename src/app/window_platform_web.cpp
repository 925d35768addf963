#include "app/window_platform.h"

#include <cstdio>

#include <emscripten.h>

#include "app/glfw_error.h"

namespace {

// clang-format off
// The extensions the page draws with, of those a browser may lack (the page
// enables each one it uses itself, and no other).
EM_JS(int, enableFloatTargets, (), {
    return GLctx.getExtension('EXT_color_buffer_float') ? 1 : 0;
});
// clang-format on

} // namespace

// WebGL 2 on the page's canvas.
void askForGlContext()
{
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // The picture comes to the canvas whole and opaque from an image of the
    // program's own: a canvas without alpha, depth or stencil is one the
    // browser neither blends over the page nor keeps buffers for.
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
}

void reportNoWindow(bool glfwStarted)
{
    if (glfwStarted)
        std::fprintf(stderr,
                     "This browser gives the page no WebGL 2 (switched off, or refused by its graphics driver), "
                     "which the page draws with; the desktop program zidevev runs without it%s%s\n",
                     lastGlfwError().empty() ? "" : ": ", lastGlfwError().c_str());
    else
        std::fprintf(stderr, "Couldn't start the page's window: %s\n", lastGlfwError().c_str());
}

void captureCursorAtStart(GLFWwindow*) {}

// The page's GL needs no loading; without half-float targets the scene
// cannot show, and the page says so instead of drawing.
bool readyGl()
{
    if (enableFloatTargets() == 0) {
        std::fprintf(stderr, "This browser's WebGL 2 has no EXT_color_buffer_float, which the page needs to draw "
                             "into half-float images; the desktop program zidevev runs without it\n");
        return false;
    }
    std::fprintf(stderr, "WebGL 2 has no debug output: the browser's console shows its errors itself\n");
    return true;
}
