#pragma once

#include <functional>

// One movement key: its GLFW code, whether it was down at the last poll (or in
// the last replayed demo sample), and what it does for a time step in seconds.
struct KeyBinding {
    int key;
    bool pressed;
    std::function<void(float)> action;
};
