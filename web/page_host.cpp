#include "page_host.h"

#include <cstdio>
#include <utility>

#include <emscripten.h>

#include "page_files.h"
#include "page_keys.h"

namespace {

// clang-format off
EM_JS(void, wantPointerLocked, (int wanted), {
    Module.pointerWanted = wanted !== 0;
    if (wanted)
        Module.lockPointer();
    else if (document.pointerLockElement)
        document.exitPointerLock();
});
// clang-format on

} // namespace

PageHost::PageHost(GLFWwindow* window_, const Options& options_)
    : window(window_), options(options_), events(window_)
{
    // Made before the scene, as on the desktop: a demo.txt in the page's
    // files starts playing with the first frame.
    InputController controller(options.demoFile, pageActionKeys);
    app = std::make_unique<App>("", options.settings, std::move(controller), AppHost{true, window, false});
    // Taken after loading, so the first frame does not cover the start-up.
    previousTime = emscripten_get_now() / 1000.0;
}

void PageHost::frame()
{
    const double now = emscripten_get_now() / 1000.0;
    const float frameTime = float(now - previousTime);
    previousTime = now;

    takeEvents();
    const bool wasRecording = app->controller.recording;
    const FrameRequests requests = app->frame({frameTime, std::exchange(taken, {})});
    if (requests.screenshot)
        downloadPicture(app->picture.source());
    if (wasRecording && !app->controller.recording)
        offerRecording(options.demoFile);
    if (requests.freeCursor)
        freeCursor(*requests.freeCursor);
    app->picture.showOnWindow();
    ++frames;
    if (options.logFrames)
        std::fprintf(stderr, "Frame %d shown\n", frames);
}

// The settings panel frees the pointer for itself; locking it again needs
// the browser's consent, which a click on the picture gives if this does not.
void PageHost::freeCursor(bool free)
{
    takeEvents();
    pointer.freeForPanel = free;
    wantPointerLocked(free ? 0 : 1);
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    events.add(InputEvent::cursorJump(x, y));
}

void PageHost::takeEvents()
{
    for (const InputEvent& event : pageEvents(events.take(), pointer))
        taken.push_back(event);
}

// The events before the change were gathered with the pointer as it was
// (the click that locks it comes before the lock). Locked again, the
// pointer goes on from wherever it was: that jump is no motion.
void PageHost::pointerLockChanged(bool locked)
{
    takeEvents();
    pointer.locked = locked;
    if (!locked)
        return;
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    events.add(InputEvent::cursorJump(x, y));
}
