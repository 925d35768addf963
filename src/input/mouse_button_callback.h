#pragma once

#include "gl/gl.h"

// GLFW mouse-button callback: a left press moves the floor's light to the
// camera, unless it is on the settings panel; every other button and action
// is ignored.
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
