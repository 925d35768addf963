// The automatic render scale against frames whose time follows their pixels,
// as the scene's passes' do: it finds a scale that holds the target, stays
// there, and moves only when the frames' time moves for good.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "pacing/scale_governor.h"

namespace {

// A machine where a frame costs `fixedMs` plus `fullMs` times the share of
// the pixels drawn (the scale squared), in seconds.
struct Machine {
    float fixedMs;
    float fullMs;
    float frameSeconds(float scale) const { return (fixedMs + fullMs * scale * scale) / 1000.0f; }
};

// Draws `frames` frames on the machine; the scales chosen after each.
std::vector<float> run(ScaleGovernor& governor, const Machine& machine, int frames, float targetMs = 33.0f)
{
    std::vector<float> scales;
    for (int i = 0; i < frames; ++i)
        scales.push_back(governor.next(machine.frameSeconds(governor.scale()), targetMs / 1000.0f));
    return scales;
}

int changes(const std::vector<float>& scales)
{
    int count = 0;
    for (size_t i = 1; i < scales.size(); ++i)
        count += scales[i] != scales[i - 1] ? 1 : 0;
    return count;
}

TEST(ScaleGovernor, FindsAScaleThatHoldsTheTargetAndStaysThere)
{
    const struct {
        const char* machine;
        Machine cost;
        float lowest, highest; // where the scale must settle
    } cases[] = {
        {"software, 400 ms a frame at full size", {10.0f, 390.0f}, 0.25f, 0.3f},
        {"middling, 60 ms at full size", {4.0f, 56.0f}, 0.6f, 0.8f},
        {"a GPU, 5 ms at full size", {1.0f, 4.0f}, 1.0f, 1.0f},
        {"slower than the target even at the smallest", {80.0f, 300.0f}, 0.25f, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        ScaleGovernor governor;
        const std::vector<float> scales = run(governor, c.cost, 200);
        // Settled within the first twenty frames, and never moved again.
        const std::vector<float> settled(scales.begin() + 20, scales.end());
        EXPECT_EQ(changes(settled), 0);
        EXPECT_GE(settled.back(), c.lowest);
        EXPECT_LE(settled.back(), c.highest);
        if (c.lowest < 1.0f && c.lowest > 0.25f) {
            EXPECT_LE(c.cost.frameSeconds(settled.back()), 33.0f * 1.15f / 1000.0f);
        }
    }
}

// Frames that jitter about the target (a browser's frames land on its
// display's refresh) do not make the scale pump.
TEST(ScaleGovernor, FramesThatJitterAboutTheTargetChangeNothing)
{
    ScaleGovernor governor;
    const float target = 0.033f;
    std::vector<float> scales;
    for (int i = 0; i < 300; ++i)
        scales.push_back(governor.next(i % 3 == 0 ? target * 1.3f : target * 0.85f, target));
    EXPECT_EQ(changes(scales), 0);
    EXPECT_EQ(scales.back(), 1.0f);
}

// A browser whose GPU is behind calls a few frames at once and then waits:
// a burst of quick frames after a change, at a scale below 1, is no fast
// machine. Over the frames that hold a wait, each burst holds the target,
// and the scale stays where it is.
TEST(ScaleGovernor, QuickFramesOfABurstAfterAChangeDoNotRaiseTheScale)
{
    const float target = 0.033f;
    const struct {
        const char* burst;
        std::vector<float> milliseconds; // one wait and the quick calls after it, repeated
    } cases[] = {
        {"a wait, then two calls at once", {90.0f, 2.0f, 2.0f}},
        {"a wait, then three calls at once", {100.0f, 2.0f, 2.0f, 2.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.burst);
        ScaleGovernor governor;
        // Frames twice as long as the target: the scale goes down at once.
        while (governor.scale() == ScaleGovernor::largest)
            governor.next(2.0f * target, target);
        const float lowered = governor.scale();
        std::vector<float> scales;
        for (int i = 0; i < 300; ++i)
            scales.push_back(governor.next(c.milliseconds[size_t(i) % c.milliseconds.size()] / 1000.0f, target));
        EXPECT_EQ(changes(scales), 0);
        EXPECT_EQ(scales.front(), lowered);
        EXPECT_EQ(scales.back(), lowered);
    }
}

// When the machine gets faster or slower for good, the scale follows, up a
// little at a time, down at once; it stays within 0.25 and 1.
TEST(ScaleGovernor, FollowsAMachineThatGetsSlowerOrFaster)
{
    ScaleGovernor governor;
    run(governor, {1.0f, 4.0f}, 20);
    EXPECT_EQ(governor.scale(), 1.0f);
    const std::vector<float> slower = run(governor, {10.0f, 390.0f}, 10);
    EXPECT_LE(governor.scale(), 0.3f);
    EXPECT_LE(changes(slower), 2) << "it went down step by step";
    const std::vector<float> faster = run(governor, {1.0f, 4.0f}, 60);
    EXPECT_EQ(governor.scale(), 1.0f);
    for (size_t i = 1; i < faster.size(); ++i) {
        EXPECT_LE(faster[i], faster[i - 1] * 1.25f + 1e-6f) << "a step up too large at " << i;
        EXPECT_GE(faster[i], 0.25f);
    }
    // Times that say nothing (none yet, or a clock that stood still) change nothing.
    EXPECT_EQ(governor.next(0.0f, 0.033f), 1.0f);
    EXPECT_EQ(governor.next(std::nanf(""), 0.033f), 1.0f);
}

} // namespace
