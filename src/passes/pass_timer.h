#pragma once

#include <functional>
#include <map>
#include <vector>

#include "gl/gl.h"
#include "passes/frame_pass.h"

// Times the passes of a frame on the GL side, one GPU time query (gl/time_query.h) per
// pass. The queries form a ring of `framesInFlight` frames, so a frame's
// figures can be read while later frames are drawn and reading never waits
// for the GPU.
class PassTimer {
public:
    explicit PassTimer(int framesInFlight = 1); // needs a current GL context
    ~PassTimer();
    PassTimer(const PassTimer&) = delete;
    PassTimer& operator=(const PassTimer&) = delete;

    void time(FramePass pass, const std::function<void()>& work);
    // Ends the frame being timed and gives the milliseconds of each pass of
    // the oldest frame in the ring, whose queries the next frame reuses: with
    // one frame in flight the frame just timed (every figure is there after
    // glFinish), with three the one two frames back. Empty when the GPU has
    // not finished that frame yet; a pass that did not run has no entry.
    std::map<FramePass, double> endFrame();

private:
    struct FrameQueries {
        GLuint queries[framePassCount] = {};
        bool ran[framePassCount] = {};
    };
    std::vector<FrameQueries> ring;
    size_t current = 0;
};
