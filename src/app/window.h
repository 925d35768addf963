#pragma once

#include "gl/gl.h"

// The fixed size of the window and of every full-screen render target.
constexpr int windowWidth = 1280;
constexpr int windowHeight = 960;

// Opens the "ZidevEV" window with a current OpenGL 4.3 core debug context,
// the GL entry points loaded, debug output routed to the console, and depth
// test and back-face culling on. Returns null after printing the reason.
GLFWwindow* createWindow();

void framebufferSizeCallback(GLFWwindow* window, int width, int height);
