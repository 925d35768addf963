#pragma once

#include <string>

#include "gl/gl.h"

// Loads "<directory>/<file>" into a new mipmapped, repeating 2D texture.
// Always returns a fresh name; on failure it prints one line and the name has no image.
GLuint loadTextureFile(const char* file, const std::string& directory);
