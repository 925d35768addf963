#pragma once

#include <vector>

#include "gl/gl.h"
#include "input/input_event.h"

// The window's events between two frames, in the order GLFW reports them
// from its event polling: keys, typed text, buttons, the cursor and the
// wheel. It is the window's user pointer while it lives.
class WindowEvents {
public:
    explicit WindowEvents(GLFWwindow* window);
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    // Adds one the host makes itself (the cursor put back when captured).
    void add(const InputEvent& event);
    // Everything since the last call.
    std::vector<InputEvent> take();

private:
    GLFWwindow* window;
    std::vector<InputEvent> events;
};
