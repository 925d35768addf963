/*
 * Both callbacks reach the InputController through the window's user pointer and do nothing while
 * it is null. Losing focus is ignored; gaining it rebases.
 */
#include "input/cursor_jumps.h"

#include "input/input_controller.h"

namespace {

// The cast is unchecked: the pointer must be null or an InputController.
void rebaseLook(GLFWwindow* window)
{
    if (auto* controller = static_cast<InputController*>(glfwGetWindowUserPointer(window)))
        controller->rebaseLook();
}

} // namespace

void windowSizeCallback(GLFWwindow* window, int, int)
{
    rebaseLook(window);
}

void windowFocusCallback(GLFWwindow* window, int focused)
{
    if (focused == GLFW_TRUE)
        rebaseLook(window);
}
