#pragma once

#include <string>

// Each writes one model with its material and textures below `outputDirectory`;
// false after a console line when a file cannot be written.
bool writeCrate(const std::string& outputDirectory);
bool writeChair(const std::string& outputDirectory);
bool writeFloor(const std::string& outputDirectory);
