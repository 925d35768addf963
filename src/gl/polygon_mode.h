#pragma once

// Draws polygons as their edges (on) or filled (off) from here on, for every
// pass alike. The one place the program sets the polygon mode. The page
// draws edges through WEBGL_polygon_mode; a browser without it draws them
// filled, and the console says so once.
void drawAsWireframe(bool on);
