// The demo in a web page: the page's arguments (its address's query, see
// shell.html) are the desktop's command line, the window is the page's
// canvas, and the browser's animation frames call the one frame function.
#include <cstdio>
#include <iostream>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/window.h"
#include "page_host.h"
#include "page_keys.h"

namespace {

// clang-format off
EM_JS(void, listPageKeys, (const char* rows), {
    const table = document.getElementById('keys');
    if (table)
        table.innerHTML = UTF8ToString(rows);
});
// clang-format on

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
    const CommandLineStart start = startFromCommandLine(argc, argv);
    if (!start.run)
        return start.exitStatus;
    Options options = *start.run;
    if (!options.screenshotFile.empty() || !options.videoFile.empty() || options.frames)
        std::fprintf(stderr, "The page draws live: it leaves --screenshot, --video and --frames to the desktop\n");
    // Its buttons download and open demo.txt.
    if (options.demoGiven)
        std::fprintf(stderr, "The page records to and plays demo.txt: it leaves --demo to the desktop\n");
    options.demoFile = demoFileName;
    std::cout << "Start program" << std::endl;
    // The canvas, which a click on it locks the pointer to (shell.html).
    GLFWwindow* window = createWindow();
    if (window == nullptr)
        return 1;
    // Lives as long as the page.
    auto* host = new PageHost(window, options);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, host, EM_TRUE, onPointerLockChange);
    emscripten_set_main_loop_arg(runFrame, host, 0, EM_FALSE);
    return 0;
}
