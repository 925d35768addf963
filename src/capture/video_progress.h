#pragma once

#include <string>

// How far a video run has come, for standard error: on a terminal one line
// rewritten in place, elsewhere (a log, a pipe) a line of its own after the
// first frame and then every few seconds.
class VideoProgress {
public:
    VideoProgress(int totalFrames, bool terminal);

    // What to print once `framesDone` frames are drawn, `seconds` after the
    // first began; empty when nothing is due yet.
    std::string after(int framesDone, double seconds);
    // What takes the in-place line off the terminal before a last line is
    // printed; empty when there is none.
    std::string clear();

private:
    int totalFrames;
    bool terminal;
    bool shown = false;
    double shownAt = 0.0;
};

// "frame 12 of 120, 7.9 frames/s, 13.7 s left"
std::string progressText(int framesDone, int totalFrames, double seconds);

// "Saved the video to PATH: 30 frames, 0.50 s"
std::string savedVideoLine(const std::string& path, int frames, int framesPerSecond);
