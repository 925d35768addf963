/*
 * Adds up the capped gaps between looks until they reach the limit.
 */
#include "watchdog/hang_judge.h"

#include <algorithm>

HangJudge::HangJudge(double limitSeconds, double longestGap_) : limit(limitSeconds), longestGap(longestGap_) {}

void HangJudge::start(double now)
{
    running = true;
    lastLook = now;
    counted = 0.0;
}

void HangJudge::stop()
{
    running = false;
}

bool HangJudge::hung(double now)
{
    if (!running)
        return false;
    // With a longestGap of 0.5, a 30 s stop adds 0.5.
    counted += std::clamp(now - lastLook, 0.0, longestGap);
    lastLook = now;
    return counted >= limit;
}
