#pragma once

#include "gl/gl.h"
#include "gl/render_size.h"

// Opens the "ZidevEV" window with a current OpenGL 4.3 core debug context,
// the GL entry points loaded, debug output routed to the console, and depth
// test and back-face culling on. Returns null after printing why: GLFW's
// error, and which OpenGL the driver offers when it is not 4.3 core.
GLFWwindow* createWindow();

// Keeps windowFramebufferSize current.
void framebufferSizeCallback(GLFWwindow* window, int width, int height);
