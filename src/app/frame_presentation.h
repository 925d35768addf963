#pragma once

#include "gl/gl.h"

class App;

// The end of every host's frame: the frame's picture onto the window, the
// buffers swapped, and with `logFrames` "Frame N shown" on standard error,
// N the frame's own number (tests wait for these lines).
void presentFrame(GLFWwindow* window, const App& app, bool logFrames);
