#pragma once

#include <string>

#include <glm/glm.hpp>

#include "camera/camera_pose.h"
#include "passes/frame_view.h"

// The scene's share of the window's size in each direction: a fixed one, or
// one the frame chooses to hold its time near the target (see
// pacing/scale_governor.h).
struct RenderScale {
    bool automatic = false;
    float fixed = 1.0f; // 0.25 to 1, used while not automatic
    bool operator==(const RenderScale& other) const
    {
        return automatic == other.automatic && fixed == other.fixed;
    }
};

// The program's own render scale: fixed at 1 on the desktop, whose pictures
// and videos are the window's whole size; automatic on the web page, which
// may draw in software. Chosen by the build.
RenderScale defaultRenderScale();

// The values that shape the picture and may change while the program runs,
// in the one place they are kept: given on the command line (--set
// NAME=VALUE, --bloom, --view...), switched by keys, moved in the settings
// panel or by a click. The defaults are the program's own.
struct Settings {
    float fogStart = 5.8f; // distance from the eye where the fog begins...
    float fogEnd = 15.5f;  // ...and where it hides everything
    float parallaxStr = 0.03125f;
    float exposure = 1.0f;
    float bloomStrength = 1.5f;
    glm::vec3 lampPos{0.0f, 2.0f, 0.0f}; // the floor's lamp, also moved by a left click
    glm::vec3 sunPos{0.0f, 3.0f, 1.0f};  // the shadow-casting light, aimed at the origin
    float spinSpeed = 2.0f;              // radians a second; 0 holds the crates still
    RenderScale renderScale = defaultRenderScale();
    float frameTarget = 33.0f; // milliseconds a frame may take before an automatic scale draws smaller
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

// The options that start the program with this view and these settings:
// --camera with the pose, then the --set options.
std::string commandLineOf(const CameraPose& camera, const Settings& settings);
