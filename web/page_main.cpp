// The demo in a web page: the page's arguments (its address's query, see
// shell.html) are the desktop's command line, the window is the page's
// canvas, and the browser's animation frames call the one frame function.
#include <cstdio>
#include <iostream>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/window.h"
#include "demo_opening.h"
#include "input/demo_file.h"
#include "page_host.h"
#include "page_keys.h"
#include "page_video.h"

namespace {

// The one host, for the page's touch controls to reach (shell.html).
PageHost* host = nullptr;

// clang-format off
EM_JS(void, listPageControls, (const char* keyRows, const char* flightButtons, const char* actionButtons), {
    document.getElementById('keys').innerHTML = UTF8ToString(keyRows);
    document.getElementById('flight-buttons').innerHTML = UTF8ToString(flightButtons);
    document.getElementById('action-buttons').innerHTML = UTF8ToString(actionButtons);
});
EM_JS(void, sayDemoOpened, (int opened, const char* words), {
    Module.onDemoOpened(opened !== 0, UTF8ToString(words));
});
EM_JS(void, sayRunning, (), {
    Module.onRunning();
});
// The program ended before drawing: it printed why, or (`helpAsked`) its options.
EM_JS(void, sayEnded, (int helpAsked), {
    Module.onEnded(helpAsked !== 0);
});
// clang-format on

EM_BOOL onPointerLockChange(int, const EmscriptenPointerlockChangeEvent* event, void*)
{
    host->pointerLockChanged(event->isActive != 0);
    return EM_FALSE;
}

// Taken from the browser (EM_TRUE), so that it may give the context back.
EM_BOOL onContextLost(int, const void*, void*)
{
    host->contextLost();
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*)
{
    host->contextRestored();
    return EM_TRUE;
}

void runFrame(void*)
{
    host->frame();
}

// Emscripten's name for a result other than success.
const char* resultName(EMSCRIPTEN_RESULT result)
{
    switch (result) {
    case EMSCRIPTEN_RESULT_DEFERRED: return "EMSCRIPTEN_RESULT_DEFERRED";
    case EMSCRIPTEN_RESULT_NOT_SUPPORTED: return "EMSCRIPTEN_RESULT_NOT_SUPPORTED";
    case EMSCRIPTEN_RESULT_FAILED_NOT_DEFERRED: return "EMSCRIPTEN_RESULT_FAILED_NOT_DEFERRED";
    case EMSCRIPTEN_RESULT_INVALID_TARGET: return "EMSCRIPTEN_RESULT_INVALID_TARGET";
    case EMSCRIPTEN_RESULT_UNKNOWN_TARGET: return "EMSCRIPTEN_RESULT_UNKNOWN_TARGET";
    case EMSCRIPTEN_RESULT_INVALID_PARAM: return "EMSCRIPTEN_RESULT_INVALID_PARAM";
    case EMSCRIPTEN_RESULT_FAILED: return "EMSCRIPTEN_RESULT_FAILED";
    case EMSCRIPTEN_RESULT_NO_DATA: return "EMSCRIPTEN_RESULT_NO_DATA";
    case EMSCRIPTEN_RESULT_TIMED_OUT: return "EMSCRIPTEN_RESULT_TIMED_OUT";
    }
    return "an unknown result";
}

// One line on the console when the browser takes no handler for `event`,
// with what the page goes without.
void follow(EMSCRIPTEN_RESULT result, const char* event, const char* without)
{
    if (result != EMSCRIPTEN_RESULT_SUCCESS)
        std::fprintf(stderr, "The page cannot follow %s (%s): %s\n", event, resultName(result), without);
}

int endWithoutDrawing(int status, bool helpAsked)
{
    sayEnded(helpAsked ? 1 : 0);
    return status;
}

} // namespace

// The page's touch controls and its video button (shell.html), each while the program runs.
extern "C" {

EMSCRIPTEN_KEEPALIVE void pageFinger(int phase, int finger, double x, double y)
{
    host->finger(PageHost::FingerPhase(phase), finger, x, y);
}

EMSCRIPTEN_KEEPALIVE void pageStick(double x, double y)
{
    host->stick(x, y);
}

EMSCRIPTEN_KEEPALIVE void pageButton(int index, int down)
{
    host->button(index, down != 0);
}

// A demo file the person chose, which the page copied to `chosenPath`.
EMSCRIPTEN_KEEPALIVE void pageOpenDemo(const char* chosenPath, const char* shownName)
{
    const DemoOpening opening = openChosenDemo(chosenPath, shownName, demoFileName);
    std::fprintf(stderr, "%s\n", opening.words.c_str());
    sayDemoOpened(opening.opened ? 1 : 0, opening.words.c_str());
}

EMSCRIPTEN_KEEPALIVE void pageRenderVideo()
{
    host->renderVideo();
}

} // extern "C"

int main(int argc, char** argv)
{
    listPageControls(pageKeyRows().c_str(), pageButtonsHtml(true).c_str(), pageButtonsHtml(false).c_str());
    const CommandLineStart start = startFromCommandLine(argc, argv);
    if (!start.run)
        return endWithoutDrawing(start.exitStatus, start.exitStatus == 0);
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
        return endWithoutDrawing(1, false);
    // Lives as long as the page.
    host = new PageHost(window, options);
    follow(emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE,
                                                     onPointerLockChange),
           "the pointer's lock", "the mouse cannot turn the camera");
    follow(emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_TRUE, onContextLost),
           "the loss of its WebGL context", "a context the browser takes away is not asked back");
    follow(emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_TRUE, onContextRestored),
           "the return of its WebGL context", "the picture stops for good if the browser takes it away");
    emscripten_set_main_loop_arg(runFrame, nullptr, 0, EM_FALSE);
    sayRunning();
    PageVideo::offer();
    return 0;
}
