#include "capture/video_progress.h"

#include <cstdio>

namespace {

// A terminal line changes a few times a second; a log gets a line every few seconds.
constexpr double terminalInterval = 0.25;
constexpr double logInterval = 5.0;

} // namespace

VideoProgress::VideoProgress(int totalFrames_, bool terminal_) : totalFrames(totalFrames_), terminal(terminal_) {}

std::string VideoProgress::after(int framesDone, double seconds)
{
    if (shown && seconds - shownAt < (terminal ? terminalInterval : logInterval))
        return "";
    shown = true;
    shownAt = seconds;
    const std::string text = progressText(framesDone, totalFrames, seconds);
    // Back to the line's start, and whatever a longer line left beyond it cleared.
    return terminal ? "\r" + text + "\033[K" : text + "\n";
}

std::string VideoProgress::clear()
{
    return terminal && shown ? "\r\033[K" : "";
}

std::string progressText(int framesDone, int totalFrames, double seconds)
{
    const double rate = seconds > 0.0 ? framesDone / seconds : 0.0;
    char text[128];
    if (rate > 0.0)
        std::snprintf(text, sizeof text, "frame %d of %d, %.1f frames/s, %.1f s left", framesDone, totalFrames, rate,
                      (totalFrames - framesDone) / rate);
    else
        std::snprintf(text, sizeof text, "frame %d of %d", framesDone, totalFrames);
    return text;
}

std::string savedVideoLine(const std::string& path, int frames, int framesPerSecond)
{
    char length[64];
    std::snprintf(length, sizeof length, ": %d frame%s, %.2f s", frames, frames == 1 ? "" : "s",
                  double(frames) / framesPerSecond);
    return "Saved the video to " + path + length;
}
