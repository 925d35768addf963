#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "gl/gl.h"

// Which keys are down and which presses have not been acted on yet, as the
// events told them, counted per key: a tap whose press and release both
// come between two frames still acts, and so does every press of a key
// tapped several times within one frame. A key may stand for another (on
// the page, Shift flies down as Left Ctrl does): it then counts as that key
// too. Codes GLFW does not name are ignored.
class KeyState {
public:
    // Pairs of (key, the key it stands for).
    explicit KeyState(std::vector<std::pair<int, int>> standIns = {});

    // A key went down or up. Every press and release changes whether the key
    // is down; a press the panels keep (`withheld`) is acted on nowhere.
    void pressed(int key, bool withheld);
    void released(int key);

    // Down now, itself or through a key that stands for it.
    bool down(int key) const;
    // Takes one press of `key` waiting to be acted on; false when none waits.
    bool takeOne(int key);
    // Takes every press of `key` waiting; false when none waited.
    bool takeAll(int key);

private:
    bool standsFor(int key, int forKey) const;

    std::vector<std::pair<int, int>> standIns;
    void addPress(int key);

    std::array<bool, GLFW_KEY_LAST + 1> keysDown{};
    std::array<std::uint32_t, GLFW_KEY_LAST + 1> waiting{};
};
