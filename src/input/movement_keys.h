#pragma once

#include <vector>

#include "camera/camera.h"
#include "input/key_binding.h"
#include "input/key_state.h"

// The six movement keys in their order, W, A, S, D, Space and Left Ctrl:
// W and S along the camera's front, A and D along its right, Space and Left
// Ctrl along the world's vertical, at the camera's speed.
std::vector<KeyBinding> movementBindings();

// One frame of the movement keys: each binding whose key is down, or was
// tapped since the last frame (as if held through it), moves the camera for
// `deltaTime`. With `live` false (a panel takes the keys) nothing moves and
// the taps are dropped.
void moveWithKeys(std::vector<KeyBinding>& bindings, KeyState& keys, Camera& camera, float deltaTime, bool live);

// The bindings as a replayed sample has them: each binding listed in
// `keyCodes` (once, however often it is listed) moves the camera for `dt`.
void moveAsRecorded(std::vector<KeyBinding>& bindings, const std::vector<int>& keyCodes, Camera& camera, float dt);

// The codes of the bindings that are pressed, in binding order.
std::vector<int> pressedKeys(const std::vector<KeyBinding>& bindings);
