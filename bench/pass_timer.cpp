/*
 * Keeps one GL query per pass: time() wraps the pass in its query and marks it as run, and
 * collect() reads the marked queries and clears the marks for the next frame.
 */
#include "pass_timer.h"

#include <string>

PassTimer::PassTimer()
{
    glGenQueries(framePassCount, queries);
    for (int i = 0; i < framePassCount; ++i) {
        // A query object only exists once it has been begun.
        glBeginQuery(GL_TIME_ELAPSED, queries[i]);
        glEndQuery(GL_TIME_ELAPSED);
        glObjectLabel(GL_QUERY, queries[i], -1, ("pass timer " + std::to_string(i)).c_str());
    }
}

PassTimer::~PassTimer()
{
    glDeleteQueries(framePassCount, queries);
}

void PassTimer::time(FramePass pass, const std::function<void()>& work)
{
    const int i = static_cast<int>(pass);
    // GL allows one active GL_TIME_ELAPSED query at a time, so work must not call time() itself.
    glBeginQuery(GL_TIME_ELAPSED, queries[i]);
    work();
    glEndQuery(GL_TIME_ELAPSED);
    ran[i] = true;
}

std::map<FramePass, double> PassTimer::collect()
{
    std::map<FramePass, double> milliseconds;
    for (int i = 0; i < framePassCount; ++i) {
        if (!ran[i])
            continue;
        GLuint64 nanoseconds = 0;
        // Waits until the result is available; 2500000 ns become 2.5 ms.
        glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &nanoseconds);
        milliseconds[static_cast<FramePass>(i)] = double(nanoseconds) * 1e-6;
        ran[i] = false;
    }
    return milliseconds;
}
