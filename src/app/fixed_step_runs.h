#pragma once

#include <memory>
#include <string>

#include "input/input_controller.h"
#include "startup/command_line.h"

// Runs whose pictures only the options decide: a screenshot or a video, drawn
// through the frame function at a fixed step of 1/--fps s with no input
// events and no panels: Esc (and the window's close button) only end a
// video early.

struct FixedStepRun {
    int frames = 0;
    // Plays the recording; null when the camera stays in the first view.
    std::unique_ptr<InputController> recording;
    // Non-zero when the run cannot go: the exit status, its line printed.
    int failedStatus = 0;
};

// What can be known before the window opens: that the picture or video can
// be written, which recording plays and how many frames it takes. A
// screenshot plays only a recording named by --demo; a video plays --demo or
// else demo.txt, and stays in the first view when there is none.
FixedStepRun prepareFixedStepRun(const Options& options);

// Draws the frames and writes the picture or the video; ends GLFW. Returns
// the exit status.
int runFixedStep(GLFWwindow* window, const Options& options, FixedStepRun& run, const std::string& dataDir);
