/*
 * Times passes with GPU queries kept in a ring of frames. time() wraps a pass's work in the query
 * of the current slot; endFrame(), called once after the frame's passes, steps to the oldest slot,
 * reads it and frees it for the next frame.
 */
#include "passes/pass_timer.h"

#include <string>

#include "gl/object_label.h"
#include "gl/time_query.h"

// At least 1 is needed, as endFrame() takes a remainder by the ring's size.
PassTimer::PassTimer(int framesInFlight) : ring(size_t(framesInFlight))
{
    for (size_t frame = 0; frame < ring.size(); ++frame) {
        glGenQueries(framePassCount, ring[frame].queries);
        for (int i = 0; i < framePassCount; ++i) {
            // A query object only exists once it has been begun.
            beginTimeQuery(ring[frame].queries[i]);
            endTimeQuery();
            const std::string label = "pass timer " + std::to_string(frame) + "." + std::to_string(i);
            labelObject(GlObject::Query, ring[frame].queries[i], label);
        }
    }
}

PassTimer::~PassTimer()
{
    for (FrameQueries& frame : ring)
        glDeleteQueries(framePassCount, frame.queries);
}

void PassTimer::time(FramePass pass, const std::function<void()>& work)
{
    const int i = static_cast<int>(pass);
    beginTimeQuery(ring[current].queries[i]);
    work();
    endTimeQuery();
    ring[current].ran[i] = true;
}

std::map<FramePass, double> PassTimer::endFrame()
{
    // In a ring of three, after slot 2 comes slot 0, timed two frames before. In a ring of one it
    // is the frame just timed.
    current = (current + 1) % ring.size();
    FrameQueries& oldest = ring[current];
    std::map<FramePass, double> milliseconds;
    for (int i = 0; i < framePassCount; ++i) {
        // The query of a pass that did not run still holds an older figure.
        if (!oldest.ran[i])
            continue;
        // Queries finish in the order they were issued, so one that is not
        // ready leaves the rest of the frame unread too.
        GLuint ready = GL_FALSE;
        glGetQueryObjectuiv(oldest.queries[i], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (ready == GL_FALSE) {
            milliseconds.clear();
            break;
        }
        milliseconds[static_cast<FramePass>(i)] = double(timeQueryNanoseconds(oldest.queries[i])) * 1e-6;
    }
    // Cleared even when the figures were not ready: that frame is given up, not read later.
    for (bool& ran : oldest.ran)
        ran = false;
    return milliseconds;
}
