#pragma once

#include <chrono>
#include <streambuf>
#include <string>
#include <vector>

// A stream buffer that notes the moment each line is finished and passes the
// text on unchanged. Put under std::cout, it times the program's start-up by
// the progress lines the program prints anyway, without touching its code.
class LineClock : public std::streambuf {
public:
    using Clock = std::chrono::steady_clock;
    struct Line {
        Clock::time_point finished;
        std::string text; // without its end of line
    };

    // forwardTo receives every character; null drops the text.
    explicit LineClock(std::streambuf* forwardTo);

    std::vector<Line> lines;

protected:
    // No put area: every character comes through here, so a line is stamped
    // when its end of line is written, not when the stream is flushed.
    int_type overflow(int_type character) override;
    // Passes on the part of the line written so far.
    int sync() override;

private:
    // Text goes on in pieces, not character by character: standard error is
    // unbuffered, and a write per character would slow the start-up it times.
    void forwardPending();

    std::streambuf* forwardTo;
    std::string current;
    size_t forwarded = 0; // how much of current has been passed on
};
