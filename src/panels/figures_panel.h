#pragma once

#include <map>
#include <memory>
#include <string>

#include "panels/frame_rate.h"
#include "passes/frame_pass.h"
#include "passes/pass_timer.h"
#include "effects/text_panel.h"
#include "gl/gl.h"

class InputController;

// The F1 panel over the finished frame: the frame rate, the frame time, each
// pass's GPU time and the switches. The pass times are read two frames late
// from a ring of queries, so showing them never makes the CPU wait for the GPU.
class FiguresPanel {
public:
    // Reads its program from shaders/ in `dataDir` ("" for the working directory).
    explicit FiguresPanel(std::string dataDir = "");

    // Follows the switch before the frame's passes run: while shown, they are
    // timed; while hidden, no query is issued and the passes run as they are.
    void show(bool shown, PassRunner& runPass);
    // After the composite, before the swap: counts the frame and, while
    // shown, takes the pass times the GPU has finished and draws the panel.
    void finishFrame(GLFWwindow* window, float frameTime, const InputController& input);

    // The latest pass times read, kept until newer ones are finished.
    std::map<FramePass, double> passMs;

private:
    std::string dataDir;
    std::unique_ptr<PassTimer> timer; // only while shown
    // Built at the first showing, so a run that never shows the panel loads
    // and prints exactly what it did without it.
    std::unique_ptr<TextPanel> textPanel;
    FrameRate frameRate;
};
