#pragma once

// The one way the system's code reaches OpenGL and GLFW: the generated loader
// first, then GLFW without its own GL header.
#include <glad/gl.h>
#include <GLFW/glfw3.h>
