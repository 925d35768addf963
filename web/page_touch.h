#pragma once

#include <optional>
#include <vector>

#include "input/input_event.h"

// One finger on the picture, as the mouse's events. A finger looks around as
// a locked mouse's motion does; with the settings panel open it is the
// mouse itself, pressed where it comes down, so that sliders and buttons
// follow it. Positions are in the window's units (the page's CSS pixels).
// A second finger while one is down is ignored.
class PageTouch {
public:
    std::vector<InputEvent> down(int finger, double x, double y, bool forPanel);
    std::vector<InputEvent> moved(int finger, double x, double y) const;
    std::vector<InputEvent> up(int finger);

private:
    struct Held {
        int finger;
        bool forPanel;
    };
    std::optional<Held> held;
};
