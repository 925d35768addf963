#pragma once

#include <memory>

#include "app/app.h"
#include "app/frame_clock.h"
#include "app/window_events.h"
#include "page_canvas.h"
#include "page_events.h"
#include "page_stick.h"
#include "page_touch.h"
#include "page_video.h"
#include "startup/command_line.h"

// The page's host of the one frame function: the browser calls frame()
// once an animation frame with the events Emscripten's GLFW gathered, and
// the host shows the picture, follows the pointer's lock and hands the
// files the frame asks for (a screenshot, a finished recording) to the
// browser to download. The page's touch controls come in here as the
// events of the keys and the mouse they stand for, in the order they came
// among the window's own.
class PageHost {
public:
    PageHost(GLFWwindow* window, const Options& options);

    void frame();
    // The browser locked the pointer to the picture, or let it go.
    void pointerLockChanged(bool locked);

    enum class FingerPhase { Down, Moved, Up };
    // A finger on the picture, at (`x`, `y`) CSS pixels from its corner.
    void finger(FingerPhase phase, int finger, double x, double y);
    // The on-screen stick at (`x`, `y`), each -1..1 from its centre.
    void stick(double x, double y);
    // One of pageButtons went down or came up.
    void button(int index, bool down);

    // The browser took the WebGL context away: nothing draws until it gives
    // it back, when the scene is made again in the new context with the
    // settings and the view it had.
    void contextLost();
    void contextRestored();

    // Renders the recording in demo.txt to a WebM video (page_video.h),
    // drawn in the animation frames to come in the live picture's place.
    void renderVideo();

private:
    void makeApp(const Settings& settings, const std::optional<CameraPose>& camera);
    void showPictureOn(const CanvasBox& canvas);
    void captureCursorFor(bool captured);
    // Takes the events gathered so far as the pointer stood while they came.
    void takeEvents();
    void add(const std::vector<InputEvent>& events);

    GLFWwindow* window;
    Options options;
    WindowEvents events;
    std::vector<InputEvent> taken; // for the next frame
    std::unique_ptr<App> app;
    std::unique_ptr<PageVideo> video; // null but while a video is rendered
    PagePointer pointer;
    PageTouch touch;
    PageStick flightStick;
    FrameClock clock;
    bool drawing = true; // false while the context is lost
};
