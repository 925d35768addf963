#pragma once

#include <array>
#include <cstdint>

#include "gl/gl.h"

// The key presses GLFW reported that the controller has not acted on yet.
// Polling alone sees only the keys that are down at the moment of the poll,
// so a tap shorter than a frame would be lost; a press kept here still acts.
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

// The GLFW key callback: queues each press for the InputController that is
// the window's user pointer. Repeats and releases are not presses.
void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
