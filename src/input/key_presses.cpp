#include "input/key_presses.h"

#include "input/input_controller.h"

namespace {

bool named(int key)
{
    return key >= 0 && key <= GLFW_KEY_LAST;
}

} // namespace

void KeyPresses::press(int key)
{
    if (named(key))
        ++waiting[size_t(key)];
}

bool KeyPresses::takeOne(int key)
{
    if (!named(key) || waiting[size_t(key)] == 0)
        return false;
    --waiting[size_t(key)];
    return true;
}

bool KeyPresses::takeAll(int key)
{
    if (!named(key) || waiting[size_t(key)] == 0)
        return false;
    waiting[size_t(key)] = 0;
    return true;
}

void keyCallback(GLFWwindow* window, int key, int, int action, int)
{
    auto* controller = static_cast<InputController*>(glfwGetWindowUserPointer(window));
    if (controller != nullptr && action == GLFW_PRESS)
        controller->presses.press(key);
}
