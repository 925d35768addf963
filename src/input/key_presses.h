#pragma once

#include <array>
#include <cstdint>

#include "gl/gl.h"

// The key presses the controller has not acted on yet, counted per key. A
// tap whose press and release both come between two frames still acts, and
// so does every press of a key tapped several times within one frame.
class KeyPresses {
public:
    // Counts one press of `key`; codes GLFW does not name are ignored.
    void press(int key);
    // Takes one waiting press of `key`; false when none waits.
    bool takeOne(int key);
    // Takes every waiting press of `key`; false when none waited.
    bool takeAll(int key);

private:
    std::array<std::uint32_t, GLFW_KEY_LAST + 1> waiting{};
};
