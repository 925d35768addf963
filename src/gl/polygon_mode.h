#pragma once

// Draws polygons as their edges (on) or filled (off) from here on, for every
// pass alike. The one place the program sets the polygon mode. Returns
// whether the context draws them so: the page draws edges through
// WEBGL_polygon_mode, and a browser without it draws them filled (the
// console says so once), where the caller draws the edges another way.
bool drawAsWireframe(bool on);
