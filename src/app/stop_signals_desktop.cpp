#include "app/stop_signals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t stopReceived = 0;

// Only async-signal-safe calls here.
void noteStop(int number)
{
    if (stopReceived != 0) {
        std::signal(number, SIG_DFL);
        std::raise(number); // delivered as the handler returns
        return;
    }
    stopReceived = 1;
}

void handleStopSignalsWith(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A file being written when the signal comes goes on being written.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

StopSignals::StopSignals()
{
    stopReceived = 0;
    handleStopSignalsWith(noteStop);
}

StopSignals::~StopSignals()
{
    handleStopSignalsWith(SIG_DFL);
}

bool StopSignals::received() const
{
    return stopReceived != 0;
}
