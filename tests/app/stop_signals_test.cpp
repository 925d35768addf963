// Ctrl+C and a plain kill while the frame loop runs: the first is noted for
// the loop to read, a second ends the program at once, as it would have by
// default; once the loop is done, the signals act as by default again.
#include <csignal>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/stop_signals.h"

namespace {

struct StopSignalCase {
    int first;
    int second;
};

TEST(StopSignals, TheFirstIsNotedForTheLoopAndASecondEndsTheProgramAtOnce)
{
    for (const StopSignalCase signals :
         {StopSignalCase{SIGINT, SIGINT}, StopSignalCase{SIGTERM, SIGTERM}, StopSignalCase{SIGTERM, SIGINT}}) {
        EXPECT_EXIT(
            {
                const StopSignals stop;
                if (stop.received())
                    _exit(1);
                std::raise(signals.first);
                if (!stop.received())
                    _exit(2);
                std::raise(signals.second);
                _exit(3);
            },
            testing::KilledBySignal(signals.second), "")
            << signals.first << " then " << signals.second;
    }
}

TEST(StopSignals, OnceTheLoopIsDoneASignalActsAsByDefault)
{
    EXPECT_EXIT(
        {
            { const StopSignals stop; }
            std::raise(SIGTERM);
            _exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
}

} // namespace
