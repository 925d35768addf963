/*
 * Builds the movement bindings and runs them from live keys or from a recorded sample. Both ways
 * set `pressed` on every binding before its action runs, and pressedKeys reads those flags back,
 * so it must come after the frame's movement to record what moved the camera.
 */
#include "input/movement_keys.h"

#include <algorithm>

#include "gl/gl.h"

namespace {

constexpr glm::vec3 worldVertical(0.0f, 1.0f, 0.0f);

// Along a direction of the camera's, read at each call.
KeyBinding moveBinding(int key, glm::vec3 Camera::*direction, float sign)
{
    // The member pointer is read at call time, so turning the view first changes where this step
    // goes. Steps add up: W and S together cancel out.
    return {key, false, [direction, sign](Camera& camera, float dt) {
                camera.position += sign * (camera.*direction * camera.movementSpeed * dt);
            }};
}

KeyBinding climbBinding(int key, float sign)
{
    return {key, false, [sign](Camera& camera, float dt) {
                camera.position += sign * (worldVertical * camera.movementSpeed * dt);
            }};
}

} // namespace

std::vector<KeyBinding> movementBindings()
{
    return {moveBinding(GLFW_KEY_W, &Camera::front, 1.0f),   moveBinding(GLFW_KEY_A, &Camera::right, -1.0f),
            moveBinding(GLFW_KEY_S, &Camera::front, -1.0f),  moveBinding(GLFW_KEY_D, &Camera::right, 1.0f),
            climbBinding(GLFW_KEY_SPACE, 1.0f),              climbBinding(GLFW_KEY_LEFT_CONTROL, -1.0f)};
}

void moveWithKeys(std::vector<KeyBinding>& bindings, KeyState& keys, Camera& camera, float deltaTime, bool live)
{
    for (KeyBinding& binding : bindings) {
        // Taken even when not `live`; otherwise taps made while a panel has the keys would move
        // the camera later.
        const bool tapped = keys.takeAll(binding.key);
        binding.pressed = live && (tapped || keys.down(binding.key));
        if (binding.pressed)
            binding.action(camera, deltaTime);
    }
}

void moveAsRecorded(std::vector<KeyBinding>& bindings, const std::vector<int>& keyCodes, Camera& camera, float dt)
{
    // Looping over the bindings, not the codes, ignores unknown codes and repeats.
    for (KeyBinding& binding : bindings) {
        binding.pressed = std::find(keyCodes.begin(), keyCodes.end(), binding.key) != keyCodes.end();
        if (binding.pressed)
            binding.action(camera, dt);
    }
}

std::vector<int> pressedKeys(const std::vector<KeyBinding>& bindings)
{
    std::vector<int> codes;
    for (const KeyBinding& binding : bindings)
        if (binding.pressed)
            codes.push_back(binding.key);
    return codes;
}
