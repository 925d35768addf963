#pragma once

#include <memory>

#include "app/app.h"
#include "app/frame_clock.h"
#include "app/window_events.h"
#include "page_events.h"
#include "startup/command_line.h"

// The page's host of the one frame function: the browser calls frame()
// once an animation frame with the events Emscripten's GLFW gathered, and
// the host shows the picture, follows the pointer's lock and hands the
// files the frame asks for (a screenshot, a finished recording) to the
// browser to download.
class PageHost {
public:
    PageHost(GLFWwindow* window, const Options& options);

    void frame();
    // The browser locked the pointer to the picture, or let it go.
    void pointerLockChanged(bool locked);

private:
    void captureCursorFor(bool captured);
    // Takes the events gathered so far as the pointer stood while they came.
    void takeEvents();

    GLFWwindow* window;
    Options options;
    WindowEvents events;
    std::vector<InputEvent> taken; // for the next frame
    std::unique_ptr<App> app;
    PagePointer pointer;
    FrameClock clock;
};
