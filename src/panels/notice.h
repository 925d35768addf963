#pragma once

#include <string>

// A short notice at the window's bottom-left corner, inside a frame of Dear
// ImGui, for as long as it is drawn.
void drawNotice(const std::string& text);
