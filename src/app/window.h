#pragma once

#include "gl/gl.h"
#include "gl/render_size.h"

// Opens the "ZidevEV" window with a current GL context, readied by the
// platform (app/window_platform.h): on the desktop OpenGL 4.3 core with its
// entry points loaded and debug output routed to the console, the cursor
// captured; on the page WebGL 2 on its canvas. Returns null after printing
// why: GLFW's error, and on the desktop which OpenGL the driver offers when
// it is not 4.3 core. Each frame reads the window's size afresh
// (app/frame_input.h), and the scene sets the GL state it draws with.
GLFWwindow* createWindow();
