#pragma once

#include <string>

#include <glm/glm.hpp>

#include "passes/frame_view.h"

// The values that shape the picture and may change while the program runs,
// in the one place they are kept: given on the command line (--set
// NAME=VALUE, --bloom, --view...), switched by keys, moved in the settings
// panel or by a click. The defaults are the program's own look.
struct Settings {
    float fogStart = 5.8f; // distance from the eye where the fog begins...
    float fogEnd = 15.5f;  // ...and where it hides everything
    float parallaxStr = 0.03125f;
    float exposure = 1.0f;
    float bloomStrength = 1.5f;
    glm::vec3 lampPos{0.0f, 2.0f, 0.0f}; // the floor's lamp, also moved by a left click
    glm::vec3 sunPos{0.0f, 3.0f, 1.0f};  // the shadow-casting light, aimed at the origin
    float spinSpeed = 2.0f;              // radians a second; 0 holds the crates still
    float renderScale = 1.0f;            // the scene's targets, a fraction of the window's size
    bool bloom = false;
    bool wireframe = false;
    FrameView view = FrameView::Picture; // what the window shows (F2, --view)
};

// Sets one value from "NAME=VALUE". Returns "" when it was set, otherwise one
// line that says what is wrong (an unknown name, a value that is no number,
// or one out of its range); the settings are then unchanged.
std::string assignSetting(Settings& settings, const std::string& assignment);

// Puts every value --set names (those of the settings panel) back to the
// program's own; the view stays.
void resetFields(Settings& settings);

// The --set options that turn the defaults into `settings`, one for each
// value that differs, in the panel's order; "" for the defaults.
std::string setOptions(const Settings& settings);
