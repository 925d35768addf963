#pragma once

#include <map>
#include <memory>

#include "panels/frame_rate.h"
#include "passes/frame_pass.h"
#include "passes/pass_timer.h"

class Demo;
struct Settings;

// The F1 panel over the finished frame: the frame rate, the frame time, each
// pass's GPU time and the switches. The pass times are read two frames late
// from a ring of queries, so showing them never makes the CPU wait for the GPU.
class FiguresPanel {
public:
    // Follows the switch before the frame's passes run: while shown, they are
    // timed; while hidden, no query is issued and the passes run as they are.
    void show(bool shown);
    bool shown() const { return timer != nullptr; }
    // Runs a pass, timed while shown.
    void run(FramePass pass, const std::function<void()>& work);
    // Draws the panel in the window's top-left corner, inside a frame of
    // Dear ImGui.
    void draw(const Settings& settings, const Demo& demo, float scaleInUse) const;
    // After the frame's passes: counts the frame and, while shown, takes the
    // pass times the GPU has finished.
    void finishFrame(float frameTime);

    // The latest pass times read, kept until newer ones are finished.
    std::map<FramePass, double> passMs;

private:
    std::unique_ptr<PassTimer> timer; // only while shown
    FrameRate frameRate;
};
