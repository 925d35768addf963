#pragma once

#include <string>
#include <vector>

// Numbers as the command line writes them and reads them back.

// A whole finite number in decimal or exponent notation, nothing else (no
// blank before it, nothing after it).
bool parseNumber(const std::string& text, float& number);

// `count` such numbers separated by commas, nothing else; empty otherwise.
std::vector<float> parseNumbers(const std::string& text, size_t count);

// The shortest text that reads back as the same float.
std::string formatNumber(float value);
