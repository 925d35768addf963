#pragma once

#include <string>

#include "gl/gl.h"
#include "startup/command_line.h"

// The live program in its window: a person's keys and mouse drive each
// frame, whose time step is the time since the last one, until Esc, the
// window's close button, Ctrl+C, a plain kill or --frames ends it, each
// keeping what the app keeps at its end (a recording under way). Ends GLFW.
void runInWindow(GLFWwindow* window, const Options& options, const std::string& dataDir);
