#pragma once

// Decides when work that was to come back has hung, from regular looks at a
// steady clock by a watchdog that does nothing else. Only the time the
// process ran counts: a gap between two looks longer than `longestGap` (the
// process was stopped, SIGSTOP, and its watchdog with it; or the machine was
// too busy to wake the watchdog) counts as `longestGap`, so a long stop is no
// hang. Work that comes back before the limit, however slow, is no hang.
class HangJudge {
public:
    HangJudge(double limitSeconds, double longestGap);

    // The watched work starts at `now` (seconds of a steady clock): the count
    // starts from nothing.
    void start(double now);
    // It came back: nothing is watched until the next start.
    void stop();
    bool watching() const { return running; }
    // A look at the clock: true once the watched work has run for the limit
    // without coming back.
    bool hung(double now);

    double limitSeconds() const { return limit; }

private:
    double limit;
    double longestGap;
    bool running = false;
    double lastLook = 0.0;
    double counted = 0.0;
};
