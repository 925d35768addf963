#pragma once

// The one way the system's code reaches OpenGL and GLFW: the platform's GL
// header first (the generated OpenGL 4.3 core loader on the desktop, OpenGL
// ES 3.0, which is WebGL 2, on the page), then GLFW without its own GL
// header. What the two GLs do differently goes through the wrappers beside
// this file, each with a *_desktop.cpp and a *_web.cpp side.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <glad/gl.h>
#endif
#include <GLFW/glfw3.h>
