#pragma once

// The whole program: start-up, the frame loop and teardown. Returns the
// process exit status: 0 after a normal quit, -1 when no window or GL.
int runDemo();
