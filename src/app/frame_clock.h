#pragma once

// Turns a clock read in seconds (GLFW's, the browser's) into the frames'
// time steps. The clock is kept in double, which counts in nanoseconds for
// centuries; only each step becomes a float, so a program left running for
// days still steps by the time that truly passed.
class FrameClock {
public:
    // Starts at `now`: the first step is the time since.
    explicit FrameClock(double now) : previous(now) {}

    // The seconds since the last call (or the start).
    float step(double now)
    {
        const double seconds = now - previous;
        previous = now;
        return static_cast<float>(seconds);
    }

private:
    double previous;
};
