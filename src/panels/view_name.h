#pragma once

#include "passes/frame_view.h"

// The name of the view the window shows, in its bottom-right corner, inside
// a frame of Dear ImGui.
void drawViewName(FrameView view);
