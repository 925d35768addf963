#include "watchdog/frame_watch.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "gl/gl.h"
#include "watchdog/hang_judge.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds lookInterval(100);
// A look comes later than this only when the process was stopped, or the
// machine was too busy to run the watchdog: either counts no more than this.
constexpr double longestGap = 0.5;

double secondsNow()
{
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Written with write(2), which takes no lock the stuck main thread might
// hold, and ended with _exit: no destructor or handler at exit may run, as
// they would wait for the GL.
[[noreturn]] void endHung(const std::string& programs, double limitSeconds)
{
    char line[1024];
    const int length = std::snprintf(line, sizeof line,
                                     "A frame drawn with %s has not come back from the GL in %g s: the program "
                                     "ends, and nothing was saved\n",
                                     programs.c_str(), limitSeconds);
    if (length > 0) {
        const size_t size = std::min(size_t(length), sizeof line - 1);
        if (write(STDERR_FILENO, line, size) < 0) {
            // Nowhere left to say it; the status still does.
        }
    }
    _exit(hungFrameExitStatus);
}

} // namespace

struct FrameWatch::Watchdog {
    explicit Watchdog(double limitSeconds) : judge(limitSeconds, longestGap), thread([this] { run(); }) {}

    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            ending = true;
        }
        wake.notify_one();
        thread.join();
    }

    void run()
    {
        std::unique_lock<std::mutex> hold(lock);
        while (!ending) {
            if (!judge.watching()) {
                wake.wait(hold);
                continue;
            }
            wake.wait_for(hold, lookInterval);
            if (judge.hung(secondsNow()))
                endHung(programs, judge.limitSeconds());
        }
    }

    std::mutex lock;
    std::condition_variable wake;
    HangJudge judge;
    std::string programs;
    bool ending = false;
    std::thread thread; // last: it starts on the members above
};

FrameWatch::FrameWatch(double limitSeconds) : watchdog(std::make_unique<Watchdog>(limitSeconds)) {}

FrameWatch::~FrameWatch() = default;

void FrameWatch::watch(const std::string& programs)
{
    {
        const std::lock_guard<std::mutex> hold(watchdog->lock);
        watchdog->programs = programs;
        watchdog->judge.start(secondsNow());
    }
    watchdog->wake.notify_one();
}

void FrameWatch::waitForGl()
{
    const GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (drawn == nullptr) {
        glFinish(); // the same wait, without a fence to name it
    } else {
        constexpr char label[] = "watched pass";
        glObjectPtrLabel(drawn, GLsizei(sizeof label - 1), label);
        // Flushed once, so that the fence is bound to come; each wait is a
        // second long, and the watchdog decides how long is too long.
        GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
        for (;;) {
            const GLenum waited = glClientWaitSync(drawn, flags, GLuint64(1000000000));
            if (waited != GL_TIMEOUT_EXPIRED) {
                if (waited == GL_WAIT_FAILED)
                    glFinish();
                break;
            }
            flags = 0;
        }
        glDeleteSync(drawn);
    }
    const std::lock_guard<std::mutex> hold(watchdog->lock);
    watchdog->judge.stop();
}
