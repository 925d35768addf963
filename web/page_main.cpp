// The demo in a web page: the page's arguments (its address's query, see
// shell.html) are the desktop's command line, the window is the page's
// canvas, and the browser's animation frames call the one frame function.
#include <cstdio>
#include <iostream>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/glfw_error.h"
#include "gl/render_size.h"
#include "page_host.h"
#include "page_keys.h"

namespace {

// clang-format off
EM_JS(void, listPageKeys, (const char* rows), {
    const table = document.getElementById('keys');
    if (table)
        table.innerHTML = UTF8ToString(rows);
});

// The extensions the page draws with, of those a browser may lack (the page
// enables each one it uses itself, and no other).
EM_JS(int, enableFloatTargets, (), {
    return GLctx.getExtension('EXT_color_buffer_float') ? 1 : 0;
});
// clang-format on

// The page's canvas as a window of the desktop's size with a WebGL 2
// context; null after a console line
// saying why not. A click on it locks the pointer (shell.html).
GLFWwindow* createPageWindow()
{
    keepGlfwErrors();
    if (glfwInit() == GLFW_FALSE) {
        std::fprintf(stderr, "Couldn't start the page's window: %s\n", lastGlfwError().c_str());
        return nullptr;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    GLFWwindow* window = glfwCreateWindow(windowWidth, windowHeight, "ZidevEV", nullptr, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "This browser gives the page no WebGL 2: %s\n", lastGlfwError().c_str());
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    if (enableFloatTargets() == 0)
        std::fprintf(stderr, "This browser's WebGL 2 cannot draw into half-float images (no "
                             "EXT_color_buffer_float): the scene cannot show\n");
    std::fprintf(stderr, "WebGL 2 has no debug output: the browser's console shows its errors itself\n");
    return window;
}

EM_BOOL onPointerLockChange(int, const EmscriptenPointerlockChangeEvent* event, void* host)
{
    static_cast<PageHost*>(host)->pointerLockChanged(event->isActive != 0);
    return EM_FALSE;
}

void runFrame(void* host)
{
    static_cast<PageHost*>(host)->frame();
}

} // namespace

int main(int argc, char** argv)
{
    listPageKeys(pageKeyRows().c_str());
    const ParsedCommandLine commandLine = parseCommandLine(argc, argv);
    if (!commandLine.options) {
        std::fprintf(stderr, "%s\n", commandLine.error.c_str());
        return 2;
    }
    Options options = *commandLine.options;
    if (!options.screenshotFile.empty() || !options.videoFile.empty() || options.frames)
        std::fprintf(stderr, "The page draws live: it leaves --screenshot, --video and --frames to the desktop\n");
    // Its buttons download and open demo.txt.
    if (options.demoGiven)
        std::fprintf(stderr, "The page records to and plays demo.txt: it leaves --demo to the desktop\n");
    options.demoFile = demoFileName;
    std::cout << "Start program" << std::endl;
    GLFWwindow* window = createPageWindow();
    if (window == nullptr)
        return 1;
    // Lives as long as the page.
    auto* host = new PageHost(window, options);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, host, EM_TRUE, onPointerLockChange);
    emscripten_set_main_loop_arg(runFrame, host, 0, EM_FALSE);
    return 0;
}
