#pragma once

#include <string>

#include "gl/gl.h"

// Checks that the framebuffer bound to GL_FRAMEBUFFER is complete, where a
// target is made or given a new size. One that is not is said in one line on
// standard error, named by `name` (its label) with the status the GL gave:
// what is drawn into it is lost.
void checkFramebufferComplete(const std::string& name);
