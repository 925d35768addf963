#include "page_host.h"

#include <cstdio>
#include <utility>

#include <emscripten.h>

#include "app/cursor_capture.h"
#include "app/frame_presentation.h"
#include "page_canvas.h"
#include "page_files.h"
#include "page_keys.h"

namespace {

// clang-format off
// A context given back holds none of the extensions enabled in the one
// lost: each is asked for again, as the first context's were.
EM_JS(void, enableExtensionsAgain, (), {
    GLctx.getExtension('EXT_color_buffer_float');
    GLctx.polygonModeExtension = null;
});
// The page's own keys (F for full screen) act only while no panel's field
// has the keys.
EM_JS(void, sayPanelsTakeKeys, (int taken), {
    Module.panelsTakeKeys = taken !== 0;
});
// clang-format on

} // namespace

PageHost::PageHost(GLFWwindow* window_, const Options& options_)
    : window(window_), options(options_), events(window_), clock(0.0)
{
    makeApp(options.settings, options.camera);
    // Started after loading, so the first frame does not cover the start-up.
    clock = FrameClock(emscripten_get_now() / 1000.0);
}

// Made as on the desktop, the controller before the scene: a demo.txt in
// the page's files starts playing with the first frame.
void PageHost::makeApp(const Settings& settings, const std::optional<CameraPose>& camera)
{
    InputController controller(options.demoFile, pageControllerKeys());
    AppHost host;
    host.liveInput = true;
    host.panels = true;
    host.shareLabel = "Copy link";
    host.editorDownloads = true;
    host.editorKey = "7";
    host.stretchesPicture = true;
    host.escQuits = false;
    app = std::make_unique<App>("", settings, std::move(controller), host, camera);
}

void PageHost::frame()
{
    // Read while a video renders too, so that the live frame after it
    // steps by one frame's time, not by the render's.
    const float frameTime = clock.step(emscripten_get_now() / 1000.0);
    if (!drawing)
        return;
    // The events wait for the live frame after the render: no key is lost.
    takeEvents();
    if (video) {
        if (!video->advance(window))
            video.reset();
        return;
    }
    const CanvasBox canvas = measureCanvasBox();
    FrameInput input;
    input.frameTime = frameTime;
    input.events = std::exchange(taken, {});
    input.windowSize = canvas.units;
    input.framebufferSize = canvas.pixels;
    const FrameRequests requests = app->frame(input);
    showPictureOn(canvas);
    sayPanelsTakeKeys(app->panels()->takeKeyboard() ? 1 : 0);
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

// The canvas holds the picture as drawn and the browser stretches it over
// the box: a render scale below 1 costs no stretch of the program's own, nor
// a drawing buffer of the box's size. The cursor's positions come in the
// buffer's pixels from now on.
void PageHost::showPictureOn(const CanvasBox& canvas)
{
    const PictureSource picture = app->picture().source();
    sizeCanvasBuffer({picture.width, picture.height});
    pointer.unitsPerPixel = double(canvas.units.width) / double(picture.width);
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
    add(pageEvents(events.take(), pointer));
}

void PageHost::add(const std::vector<InputEvent>& more)
{
    taken.insert(taken.end(), more.begin(), more.end());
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

// With the settings panel open, a finger is the panel's mouse.
void PageHost::finger(FingerPhase phase, int id, double x, double y)
{
    takeEvents();
    switch (phase) {
    case FingerPhase::Down:
        add(touch.down(id, x, y, pointer.freeForPanel));
        break;
    case FingerPhase::Moved:
        add(touch.moved(id, x, y));
        break;
    case FingerPhase::Up:
        add(touch.up(id));
        break;
    }
}

void PageHost::stick(double x, double y)
{
    takeEvents();
    add(flightStick.movedTo(x, y));
}

void PageHost::button(int index, bool down)
{
    if (index < 0 || size_t(index) >= pageButtons.size())
        return;
    takeEvents();
    const PageButton& pressed = pageButtons[size_t(index)];
    taken.push_back(down ? pressed.press : pressed.release);
}

void PageHost::renderVideo()
{
    if (!video && drawing)
        video = PageVideo::start(options.demoFile, app->settings(), options.camera);
}

// A render's GL objects go with the context, and the render with them.
void PageHost::contextLost()
{
    drawing = false;
    video.reset();
    std::fprintf(stderr, "The browser took the page's WebGL context away: the picture stops until it gives it back\n");
}

// The old scene's GL objects went with the old context; deleting them
// there does nothing. The panels open again by their keys, in the new
// scene's first frame; a recording under way is saved as R saves it.
void PageHost::contextRestored()
{
    enableExtensionsAgain();
    const Settings settings = app->settings();
    const CameraPose camera = poseOf(app->camera());
    if (const std::optional<std::string> saved = app->end().savedRecording)
        offerRecording(*saved);
    std::vector<int> panelKeys;
    if (app->panels()->figuresShown)
        panelKeys.push_back(pageKeyFor(Action::Figures));
    if (app->panels()->settingsShown)
        panelKeys.push_back(pageKeyFor(Action::SettingsPanel));
    app.reset();
    makeApp(settings, camera);
    takeEvents();
    for (const int key : panelKeys) {
        taken.push_back(InputEvent::key(key, GLFW_PRESS));
        taken.push_back(InputEvent::key(key, GLFW_RELEASE));
    }
    drawing = true;
    std::fprintf(stderr, "The browser gave the WebGL context back: the scene is made again and draws\n");
}
