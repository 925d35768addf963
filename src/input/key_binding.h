#pragma once

#include <functional>

#include "camera/camera.h"

// One movement key: its GLFW code, whether it was down at the last frame (or
// in the last replayed demo sample), and what it does to a camera for a time
// step in seconds.
struct KeyBinding {
    int key;
    bool pressed;
    std::function<void(Camera&, float)> action;
};
