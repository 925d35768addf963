#pragma once

#include <imgui.h>

#include <string>

#include "camera/camera_pose.h"
#include "settings/settings.h"

// The settings panel (F6) in the window's top-right corner, inside a frame of
// Dear ImGui: a control for each value, "Reset", and the command line that
// starts the program with the view from `camera` and the settings it shows,
// with a button labelled `shareLabel` that sets `shareAsked`. Gives where it
// was drawn: left, top, right and bottom.
ImVec4 drawSettingsPanel(Settings& settings, const CameraPose& camera, const std::string& shareLabel,
                         bool& shareAsked);
