#include "input/demo_length.h"

#include <algorithm>
#include <cmath>

int framesToPlayThrough(const std::vector<DemoFrame>& samples, float step, int maxFrames)
{
    // Sample times are seconds from the start; a sample is replayed once the
    // demo clock has passed the one before it. The small margin keeps a path
    // of 2 s at 120 frames of 1/60 s, whatever the rounding of the times.
    const double seconds = samples.empty() ? 0.0 : double(samples.back().time);
    const double frames = std::ceil(seconds / double(step) - 1e-3);
    return int(std::clamp(frames, 1.0, double(maxFrames)));
}
