#pragma once

// Ctrl+C (SIGINT) and a plain kill (SIGTERM) ask the live program to end as
// Esc does, while one of these lives: the handler only notes the signal and
// the frame loop reads the note between frames, so the program ends as on
// any other way out. A second signal after the first, as one sent to a frame
// that never comes back, ends the program at once, as the signal does by
// default.
class StopSignals {
public:
    StopSignals();
    ~StopSignals(); // the signals act as by default again
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether one of the signals came.
    bool received() const;
};
