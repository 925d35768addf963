#pragma once

#include "app/window_events.h"
#include "gl/gl.h"

// Captures the cursor for the mouse look (true) or frees it for the panels
// (false). Either way the cursor then stands where it stood, which no motion
// brought it to: that jump goes into `events`.
void captureCursor(GLFWwindow* window, bool captured, WindowEvents& events);

// The cursor stands somewhere no motion brought it (the platform put it
// there): the jump goes into `events`.
void noteCursorJump(GLFWwindow* window, WindowEvents& events);

// The platform's half of captureCursor: the desktop's cursor mode, the
// page's pointer lock.
void setCursorCaptured(GLFWwindow* window, bool captured);
