/*
 * Switches the capture first and reads the cursor's position after it, so that the queued jump
 * carries the place where the switch left the cursor.
 */
#include "app/cursor_capture.h"

void captureCursor(GLFWwindow* window, bool captured, WindowEvents& events)
{
    setCursorCaptured(window, captured);
    noteCursorJump(window, events);
}

void noteCursorJump(GLFWwindow* window, WindowEvents& events)
{
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    events.add(InputEvent::cursorJump(x, y));
}
