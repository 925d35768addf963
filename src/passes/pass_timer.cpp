#include "passes/pass_timer.h"

#include <string>

PassTimer::PassTimer(int framesInFlight) : ring(size_t(framesInFlight))
{
    for (size_t frame = 0; frame < ring.size(); ++frame) {
        glGenQueries(framePassCount, ring[frame].queries);
        for (int i = 0; i < framePassCount; ++i) {
            // A query object only exists once it has been begun.
            glBeginQuery(GL_TIME_ELAPSED, ring[frame].queries[i]);
            glEndQuery(GL_TIME_ELAPSED);
            const std::string label = "pass timer " + std::to_string(frame) + "." + std::to_string(i);
            glObjectLabel(GL_QUERY, ring[frame].queries[i], -1, label.c_str());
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
    glBeginQuery(GL_TIME_ELAPSED, ring[current].queries[i]);
    work();
    glEndQuery(GL_TIME_ELAPSED);
    ring[current].ran[i] = true;
}

std::map<FramePass, double> PassTimer::endFrame()
{
    current = (current + 1) % ring.size();
    FrameQueries& oldest = ring[current];
    std::map<FramePass, double> milliseconds;
    for (int i = 0; i < framePassCount; ++i) {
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
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(oldest.queries[i], GL_QUERY_RESULT, &nanoseconds);
        milliseconds[static_cast<FramePass>(i)] = double(nanoseconds) * 1e-6;
    }
    for (bool& ran : oldest.ran)
        ran = false;
    return milliseconds;
}
