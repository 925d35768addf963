/*
 * Moves the scene light to the camera on a left press. The window's user pointer is cast
 * unchecked, so it must be null or point to an InputController.
 */
#include "input/mouse_button_callback.h"

#include "camera/camera.h"
#include "input/input_controller.h"
#include "input/scene_light.h"

void mouseButtonCallback(GLFWwindow* window, int button, int action, int)
{
    // A click on the settings panel works the panel.
    const auto* controller =
        window != nullptr ? static_cast<const InputController*>(glfwGetWindowUserPointer(window)) : nullptr;
    if (controller != nullptr && controller->pointerOnPanel)
        return;
    if (button == GLFW_MOUSE_BUTTON_LEFT && action == GLFW_PRESS)
        sceneLightPos = camera.position;
}
