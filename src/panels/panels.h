#pragma once

#include <string>

#include "gl/gl.h"
#include "panels/figures_panel.h"
#include "panels/panel_layer.h"
#include "passes/frame_view.h"
#include "settings/settings.h"

class InputController;

// Everything drawn over the finished frame with Dear ImGui: the figures (F1),
// the settings (F6), the name of the view (F2) when it is not the picture,
// and a notice.
class Panels {
public:
    explicit Panels(GLFWwindow* window);

    // Whether a panel shows this frame. Without one the frame is drawn as it
    // always was: Dear ImGui does not even start a frame.
    bool anyShown(const InputController& input, FrameView view) const;
    // Draws what is shown; the settings panel changes `settings`.
    void draw(InputController& input, Settings& settings, FrameView view);
    // Before the window goes.
    void shutdown();

    FiguresPanel figures;
    std::string notice; // shown while not empty

private:
    PanelLayer layer;
};
