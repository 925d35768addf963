#include "page_stick.h"

#include "gl/gl.h"

namespace {

// Less than this far from the centre, a direction holds no key: a thumb
// resting on the stick flies nowhere, nor sideways while pushing forward.
constexpr double deadZone = 0.3;

constexpr std::array<int, 4> flightKeys = {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S, GLFW_KEY_D};

} // namespace

std::vector<InputEvent> PageStick::movedTo(double x, double y)
{
    const std::array<bool, 4> wanted = {y < -deadZone, x < -deadZone, y > deadZone, x > deadZone};
    std::vector<InputEvent> events;
    for (size_t i = 0; i < flightKeys.size(); ++i)
        if (wanted[i] != held[i])
            events.push_back(InputEvent::key(flightKeys[i], wanted[i] ? GLFW_PRESS : GLFW_RELEASE));
    held = wanted;
    return events;
}
