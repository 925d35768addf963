#pragma once

#include "gl/gl.h"

// The platform's side of opening the window (app/window.h): the context it
// asks GLFW for, why it got none, the cursor, and readying GL once the
// context is current. The desktop asks for OpenGL 4.3 core with debug
// output; the page for WebGL 2 on its canvas.

// Sets GLFW's window hints for the GL context the program draws with.
void askForGlContext();

// Says why no window could be made, from GLFW's last error: GLFW could not
// start (`glfwStarted` false), or made no window with such a context.
void reportNoWindow(bool glfwStarted);

// Captures the cursor for the mouse look as the window opens. The page's
// pointer is captured when the picture is clicked, by the browser's pointer lock.
void captureCursorAtStart(GLFWwindow* window);

// Readies GL on the current context: loads its entry points, routes its
// debug output to the console or says there is none, and enables the
// extensions it draws with. False, after a line saying why, when it cannot draw.
bool readyGl();
