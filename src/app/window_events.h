#pragma once

#include <vector>

#include "gl/gl.h"
#include "input/input_event.h"

// The window's events between two frames, in the order GLFW reports them
// from its event polling: keys, typed text, buttons, the cursor and the
// wheel. It is the window's user pointer while it lives.
//
// A captured cursor moves by the mouse's own motion (raw motion, where the
// platform has it), which no warp of the pointer takes part in. The one
// position GLFW reports that is no motion comes as the pointer enters the
// window (pulled back in by a smaller window, say): that one becomes a jump.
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
    static void onCursorEnter(GLFWwindow* window, int entered);
    static void onCursorPos(GLFWwindow* window, double x, double y);

    GLFWwindow* window;
    std::vector<InputEvent> events;
    bool justEntered = false; // the next position, if it comes at once, is where the pointer entered
};
