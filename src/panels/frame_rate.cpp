/*
 * Keeps just enough recent frame times to cover a second, and their running sum, from which both
 * figures are derived.
 */
#include "panels/frame_rate.h"

void FrameRate::addFrame(float frameTime)
{
    frameTimes.push_back(frameTime);
    total += frameTime;
    // The newest frame always counts, however long it took.
    while (frameTimes.size() > 1 && total - frameTimes.front() >= 1.0) {
        // At 0.25 s a frame, the fifth makes 1.25 s, so the first goes.
        total -= frameTimes.front();
        frameTimes.pop_front();
    }
}

double FrameRate::framesPerSecond() const
{
    return total > 0.0 ? double(frameTimes.size()) / total : 0.0;
}

double FrameRate::frameMs() const
{
    return frameTimes.empty() ? 0.0 : total * 1000.0 / double(frameTimes.size());
}
