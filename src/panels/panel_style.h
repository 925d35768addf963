#pragma once

#include <imgui.h>

// What the panels share: their distance from the window's corners, in
// pixels, the opacity of the boxes behind their text, and the flags of the
// panels that only show text (no title, sized to their text, never in the
// mouse's way).
constexpr float panelCornerMargin = 8.0f;
constexpr float panelBoxOpacity = 0.65f;
constexpr ImGuiWindowFlags textPanelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                            ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                                            ImGuiWindowFlags_NoSavedSettings;
