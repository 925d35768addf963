#pragma once

// Draws polygons as their edges (on) or filled (off) from here on, for every
// pass alike. The one place the program sets the polygon mode.
void drawAsWireframe(bool on);
