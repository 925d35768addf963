#pragma once

// The whole program: the command line, start-up, the frames and teardown.
// Returns the process exit status: 0 after a normal quit (or --help, or a
// screenshot or video saved), 1 when the screenshot or video cannot be
// written or its recording played, 2 for a wrong command line, -1 when no
// window or GL. A frame that never comes back from the GL ends the process
// with status 3 from the frame's watch (watchdog/frame_watch.h).
int runDemo(int argc, const char* const* argv);
