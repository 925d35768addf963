#pragma once

#include <deque>

// Chooses the render scale from the frames' times, to hold a frame near its
// target time: the scale goes down at once when frames take too long, since
// a frame's time follows the number of its pixels (the scale squared), and
// up by a little at a time when they take much less. The margins between the
// two and the frames it waits after each change keep it from pumping; the
// scale is kept to steps of 1/32, so the targets are not made again for a
// change no one would see.
class ScaleGovernor {
public:
    static constexpr float smallest = 0.25f;
    static constexpr float largest = 1.0f;

    // The scale for the next frame, after one that took `frameSeconds` at
    // the scale in use, against a target of `targetSeconds`.
    float next(float frameSeconds, float targetSeconds);
    float scale() const { return current; }

private:
    float current = largest;
    bool changed = true;          // the next frame is the first at this scale
    std::deque<float> recent;     // the latest frames' times since the last change
};
