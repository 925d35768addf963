/*
 * Queues what GLFW's callbacks report until the queue is taken. Each callback finds the queue
 * through the window's user pointer, and input is wrapped as an InputEvent before it is added.
 * Cursor positions also depend on a flag the enter callback sets, which decides between a jump and
 * a move.
 */
#include "app/window_events.h"

#include <utility>

namespace {

WindowEvents* eventsOf(GLFWwindow* window)
{
    return static_cast<WindowEvents*>(glfwGetWindowUserPointer(window));
}

void add(GLFWwindow* window, const InputEvent& event)
{
    if (WindowEvents* events = eventsOf(window))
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

void onScroll(GLFWwindow* window, double x, double y)
{
    add(window, InputEvent::scroll(x, y));
}

} // namespace

// GLFW reports the position where the pointer entered right after the
// entering itself, in the same event; a position reported later is motion.
void WindowEvents::onCursorEnter(GLFWwindow* window, int entered)
{
    if (WindowEvents* events = eventsOf(window))
        events->justEntered = entered == GLFW_TRUE;
}

void WindowEvents::onCursorPos(GLFWwindow* window, double x, double y)
{
    WindowEvents* events = eventsOf(window);
    if (events == nullptr)
        return;
    // Read and cleared in one step, so of two positions after an entering the first is a jump and
    // the second a move.
    const bool jump = std::exchange(events->justEntered, false);
    events->add(jump ? InputEvent::cursorJump(x, y) : InputEvent::cursorMove(x, y));
}

WindowEvents::WindowEvents(GLFWwindow* window_) : window(window_)
{
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, onKey);
    glfwSetCharCallback(window, onChar);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetCursorPosCallback(window, onCursorPos);
    glfwSetCursorEnterCallback(window, onCursorEnter);
    glfwSetScrollCallback(window, onScroll);
    // Where the cursor starts, which no motion brought it to.
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    add(InputEvent::cursorJump(x, y));
}

WindowEvents::~WindowEvents()
{
    // The callbacks stay installed; with a null pointer they drop their events instead of reaching
    // a destroyed queue.
    glfwSetWindowUserPointer(window, nullptr);
}

void WindowEvents::add(const InputEvent& event)
{
    // An event in between ends the chance of a jump: enter, key, position gives a move.
    justEntered = false;
    events.push_back(event);
}

std::vector<InputEvent> WindowEvents::take()
{
    // An entering in one batch does not turn a position in the next into a jump.
    justEntered = false;
    return std::exchange(events, {});
}
