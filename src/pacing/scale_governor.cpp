#include "pacing/scale_governor.h"

#include <algorithm>
#include <cmath>

namespace {

// Frames that must be drawn at a scale before it is judged too slow, and
// before it is judged fast enough to rise, which are also the most that are
// remembered: the first one after a change is left out, as it pays for
// making the targets again. A browser whose GPU is behind calls a few
// frames at once and then waits: a rise is judged over frames enough to
// hold a wait, or a burst of quick calls would look like a fast machine.
constexpr size_t framesToJudge = 2;
constexpr size_t framesRemembered = 8;
// Above this share of the target the scale goes down; below the other, up.
constexpr float tooSlow = 1.15f;
constexpr float fastEnough = 0.7f;
// The largest step up, as a factor: a wrong step up costs slow frames.
constexpr float largestRise = 1.25f;
constexpr float step = 1.0f / 32.0f;

// Down to a whole step: either way, the cautious side.
float toStep(float scale)
{
    return std::floor(scale / step + 1e-4f) * step;
}

} // namespace

float ScaleGovernor::next(float frameSeconds, float targetSeconds)
{
    if (!(frameSeconds > 0.0f) || !(targetSeconds > 0.0f))
        return current;
    if (changed) {
        changed = false;
        return current;
    }
    recent.push_back(frameSeconds);
    if (recent.size() > framesRemembered)
        recent.pop_front();
    if (recent.size() < framesToJudge)
        return current;

    float sum = 0.0f;
    for (float seconds : recent)
        sum += seconds;
    const float ratio = sum / float(recent.size()) / targetSeconds;
    float wanted = current;
    if (ratio > tooSlow)
        wanted = toStep(current / std::sqrt(ratio));
    else if (ratio < fastEnough && current < largest && recent.size() == framesRemembered)
        wanted = std::max(toStep(current * std::min(largestRise, 1.0f / std::sqrt(ratio))), current + step);
    wanted = std::clamp(wanted, smallest, largest);
    if (wanted != current) {
        current = wanted;
        changed = true;
        recent.clear();
    }
    return current;
}
