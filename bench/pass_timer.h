#pragma once

#include <functional>
#include <map>

#include "gl/gl.h"
#include "app/scene.h"

constexpr int framePassCount = 4;

// Times the passes of a frame on the GL side, one GL_TIME_ELAPSED query per
// pass. Queries of one frame are read back together once it is finished.
class PassTimer {
public:
    PassTimer(); // needs a current GL context
    ~PassTimer();
    PassTimer(const PassTimer&) = delete;
    PassTimer& operator=(const PassTimer&) = delete;

    void time(FramePass pass, const std::function<void()>& work);
    // Call after glFinish: milliseconds of each pass timed since the last
    // call; a pass that did not run has no entry.
    std::map<FramePass, double> collect();

private:
    GLuint queries[framePassCount] = {};
    bool ran[framePassCount] = {};
};
