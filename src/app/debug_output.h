#pragma once

#include <ostream>

#include "gl/gl.h"

// Writes the console block for one GL debug message (nothing for the ids that
// are known noise). Kept apart from the callback so it can run without GL.
void writeDebugMessage(std::ostream& out, GLenum source, GLenum type, GLuint id, GLenum severity,
                       const GLchar* message);

// The GL debug callback: writes the block to standard output.
void GLAPIENTRY printDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                  const GLchar* message, const void* userParam);
