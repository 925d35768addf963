#pragma once

#include <functional>
#include <iterator>

// The passes of a frame, in the order they run.
enum class FramePass { Shadow, Scene, Blur, Composite, Panels };

// Each pass's name, as graphics debuggers, the figures panel and the
// benchmark's table show it, and its key in the benchmark's JSON.
struct FramePassName {
    FramePass pass;
    const char* name;
    const char* key;
};

inline constexpr FramePassName framePasses[] = {
    {FramePass::Shadow, "shadow pass", "shadow"},
    {FramePass::Scene, "scene pass", "scene"},
    {FramePass::Blur, "bloom blur", "blur"},
    {FramePass::Composite, "composite", "composite"},
    {FramePass::Panels, "panels", "panels"},
};

constexpr int framePassCount = int(std::size(framePasses));

constexpr const char* framePassName(FramePass pass)
{
    return framePasses[static_cast<int>(pass)].name;
}

// Runs one pass of the frame. The plain runner just runs it; the figures
// panel and the benchmark swap in one that times it, the benchmark one that
// puts a cheaper pass in its place.
using PassRunner = std::function<void(FramePass, const std::function<void()>&)>;

inline void runUntimed(FramePass, const std::function<void()>& work)
{
    work();
}

// Runs `work` through `runner` inside a debug group named for the pass, so
// that a graphics debugger shows the frame as its list of passes.
void runFramePass(const PassRunner& runner, FramePass pass, const std::function<void()>& work);
