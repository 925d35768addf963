#pragma once

#include <imgui.h>

#include "settings/settings.h"

// The settings panel (F6) in the window's top-right corner, inside a frame of
// Dear ImGui: a control for each value, "Reset", and the --set options that
// start the program with what it shows. Gives where it was drawn: left, top,
// right and bottom.
ImVec4 drawSettingsPanel(Settings& settings);
