#pragma once

#include <array>
#include <vector>

#include "input/input_event.h"

// The on-screen stick as the flight keys: pushed up it holds W, down S, left
// A, right D (two at once on a diagonal), each pressed as the stick comes
// into its direction and released as it leaves, as a keyboard would.
class PageStick {
public:
    // The stick at (`x`, `y`), each -1..1 from its centre, y downward;
    // (0, 0) when let go.
    std::vector<InputEvent> movedTo(double x, double y);

private:
    std::array<bool, 4> held{}; // W, A, S, D
};
