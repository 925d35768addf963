/*
 * Defines the desktop's version line, a constant that lives throughout the program.
 */
#include "gl/glsl_version.h"

const char* const glslVersionLine = "#version 430 core";
