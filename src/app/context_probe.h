#pragma once

#include <optional>

#include "app/window_failure.h"

// After the window the program needs was refused: the best OpenGL context
// the driver makes instead, found on an invisible window that is destroyed
// again. Empty when it makes none. GLFW must be initialised; the hints are
// left at their defaults.
std::optional<OfferedContext> probeOfferedContext();
