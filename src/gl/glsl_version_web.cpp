/*
 * Defines the page's version line, a constant that lives throughout the program.
 */
#include "gl/glsl_version.h"

const char* const glslVersionLine = "#version 300 es";
