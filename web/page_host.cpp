#include "page_host.h"

#include <utility>

#include <emscripten.h>

#include "app/cursor_capture.h"
#include "app/frame_input.h"
#include "app/frame_presentation.h"
#include "page_files.h"
#include "page_keys.h"

PageHost::PageHost(GLFWwindow* window_, const Options& options_)
    : window(window_), options(options_), events(window_), clock(0.0)
{
    // Made before the scene, as on the desktop: a demo.txt in the page's
    // files starts playing with the first frame.
    InputController controller(options.demoFile, pageControllerKeys());
    AppHost host;
    host.liveInput = true;
    host.panels = true;
    host.shareLabel = "Copy link";
    host.editorDownloads = true;
    app = std::make_unique<App>("", options.settings, std::move(controller), host, options.camera);
    // Started after loading, so the first frame does not cover the start-up.
    clock = FrameClock(emscripten_get_now() / 1000.0);
}

void PageHost::frame()
{
    const float frameTime = clock.step(emscripten_get_now() / 1000.0);
    takeEvents();
    const FrameRequests requests = app->frame(frameInputOf(window, frameTime, std::exchange(taken, {})));
    if (requests.screenshot)
        downloadPicture(app->picture().source());
    if (requests.savedRecording)
        offerRecording(*requests.savedRecording);
    if (requests.captureCursor)
        captureCursorFor(*requests.captureCursor);
    if (requests.shareCommandLine)
        copyLinkTo(*requests.shareCommandLine);
    if (requests.download)
        downloadText(requests.download->first, requests.download->second);
    presentFrame(window, *app, options.logFrames);
}

// The settings panel frees the pointer for itself; locking it again needs
// the browser's consent, which a click on the picture gives if this does not.
void PageHost::captureCursorFor(bool captured)
{
    takeEvents();
    pointer.freeForPanel = !captured;
    captureCursor(window, captured, events);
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
    if (locked)
        noteCursorJump(window, events);
}
