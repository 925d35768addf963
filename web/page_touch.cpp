/*
 * Turns one finger into mouse events: down stores it in `held`, moved and up answer to that finger
 * alone, and up clears it for the next.
 */
#include "page_touch.h"

#include "gl/gl.h"

std::vector<InputEvent> PageTouch::down(int finger, double x, double y, bool forPanel)
{
    if (held)
        return {};
    held = Held{finger, forPanel};
    // A finger comes down where it will: no motion brought the pointer there.
    std::vector<InputEvent> events = {InputEvent::cursorJump(x, y)};
    if (forPanel)
        events.push_back(InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS));
    return events;
}

std::vector<InputEvent> PageTouch::moved(int finger, double x, double y) const
{
    if (!held || held->finger != finger)
        return {};
    return {InputEvent::cursorMove(x, y)};
}

std::vector<InputEvent> PageTouch::up(int finger)
{
    if (!held || held->finger != finger)
        return {};
    // Taken as it was at the press, so a press gets its release even if the panel has closed
    // since.
    const bool forPanel = held->forPanel;
    held.reset();
    if (!forPanel)
        return {};
    return {InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE)};
}
