#pragma once

#include <vector>

#include "app/app.h"
#include "gl/gl.h"

// A frame's input from a window of `units` in its own units (where the
// cursor's positions lie) and `pixels` in pixels (its framebuffer: the
// picture's size), which differ on a display that scales its windows.
FrameInput frameInputOf(WindowSize units, WindowSize pixels, float frameTime, std::vector<InputEvent> events = {});

// A frame's input from the window as it stands: the time step, the events
// and the window's sizes now.
FrameInput frameInputOf(GLFWwindow* window, float frameTime, std::vector<InputEvent> events = {});

// A frame drawn at a fixed step of `step` seconds, for a picture, a video or
// the benchmark: no events, the window's sizes now.
FrameInput fixedStepInputOf(GLFWwindow* window, float step);
