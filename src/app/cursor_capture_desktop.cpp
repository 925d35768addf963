#include "app/cursor_capture.h"

void setCursorCaptured(GLFWwindow* window, bool captured)
{
    glfwSetInputMode(window, GLFW_CURSOR, captured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
    // The captured cursor follows the mouse's own motion, which no warp of
    // the pointer (to the middle of a resized window, say) takes part in.
    if (captured && glfwRawMouseMotionSupported() == GLFW_TRUE)
        glfwSetInputMode(window, GLFW_RAW_MOUSE_MOTION, GLFW_TRUE);
}
