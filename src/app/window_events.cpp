#include "app/window_events.h"

#include <utility>

namespace {

void add(GLFWwindow* window, const InputEvent& event)
{
    if (auto* events = static_cast<WindowEvents*>(glfwGetWindowUserPointer(window)))
        events->add(event);
}

void onKey(GLFWwindow* window, int key, int, int action, int mods)
{
    add(window, InputEvent::key(key, action, mods));
}

void onChar(GLFWwindow* window, unsigned int codePoint)
{
    add(window, InputEvent::typed(codePoint));
}

void onMouseButton(GLFWwindow* window, int button, int action, int mods)
{
    add(window, InputEvent::mouseButton(button, action, mods));
}

void onCursorPos(GLFWwindow* window, double x, double y)
{
    add(window, InputEvent::cursorMove(x, y));
}

void onCursorEnter(GLFWwindow* window, int entered)
{
    add(window, InputEvent::cursorEnter(entered == GLFW_TRUE));
}

void onScroll(GLFWwindow* window, double x, double y)
{
    add(window, InputEvent::scroll(x, y));
}

} // namespace

WindowEvents::WindowEvents(GLFWwindow* window_) : window(window_)
{
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, onKey);
    glfwSetCharCallback(window, onChar);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetCursorPosCallback(window, onCursorPos);
    glfwSetCursorEnterCallback(window, onCursorEnter);
    glfwSetScrollCallback(window, onScroll);
}

WindowEvents::~WindowEvents()
{
    glfwSetWindowUserPointer(window, nullptr);
}

void WindowEvents::add(const InputEvent& event)
{
    events.push_back(event);
}

std::vector<InputEvent> WindowEvents::take()
{
    return std::exchange(events, {});
}
