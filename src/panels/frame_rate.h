#pragma once

#include <deque>

// The frame rate and mean frame time over about the last second, so that the
// figures stay readable at any rate yet follow a change within a second.
class FrameRate {
public:
    void addFrame(float frameTime);
    double framesPerSecond() const;
    double frameMs() const;

private:
    std::deque<float> frameTimes; // the newest last, together about a second
    double total = 0.0;
};
