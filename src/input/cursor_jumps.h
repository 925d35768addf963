#pragma once

#include "gl/gl.h"

// GLFW callbacks for the events after which the captured cursor jumps
// without being moved: GLFW centres it again in the resized or refocused
// window, and the jump would read as mouse motion. Each tells the
// InputController that is the window's user pointer to rebase its look.
void windowSizeCallback(GLFWwindow* window, int width, int height);
void windowFocusCallback(GLFWwindow* window, int focused);
