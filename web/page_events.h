#pragma once

#include <vector>

#include "input/input_event.h"

// Where the page's pointer is: locked to the picture (the mouse looks
// around), free for the settings panel, or neither (the page's own, until
// a click on the picture locks it again).
struct PagePointer {
    bool locked = false;
    bool freeForPanel = false;
    // The free pointer's positions come in the canvas's pixels; the frame
    // takes them in the window's units, CSS pixels (as a locked pointer's
    // motion comes).
    double unitsPerPixel = 1.0;
};

// The window's events as the frame takes them on the page. The pointer's
// motion, clicks and wheel reach the frame only while it is locked or free
// for the panel: the click that locks it moves no lamp, and a pointer that
// merely crosses the page turns no camera. The free pointer's positions
// are scaled to the window's units.
std::vector<InputEvent> pageEvents(const std::vector<InputEvent>& events, PagePointer pointer);
