#pragma once

#include "gl/gl.h"
#include "gl/render_size.h"

// Opens the "ZidevEV" window with a current OpenGL 4.3 core debug context,
// the GL entry points loaded and debug output routed to the console.
// Returns null after printing why: GLFW's error, and which OpenGL the
// driver offers when it is not 4.3 core. Each frame reads the window's size
// afresh (app/frame_input.h).
GLFWwindow* createWindow();
