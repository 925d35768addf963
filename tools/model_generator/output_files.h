#pragma once

#include <string>

// Creates the directory and its parents; false (after one console line) on failure.
bool makeDirectory(const std::string& path);
// Writes the text byte for byte; false (after one console line) on failure.
bool writeTextFile(const std::string& path, const std::string& text);
