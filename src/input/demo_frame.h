#pragma once

#include <optional>
#include <string>
#include <vector>

// One recorded frame of a demo: its demo time, the cursor position and the
// codes of the movement keys that were down, in binding order.
struct DemoFrame {
    float time = 0.0f; // seconds since the recording started, this frame included
    float x = 0.0f;
    float y = 0.0f;
    std::vector<int> keys;

    // The sample's line in the demo file, without the newline: "%f" time, the
    // cursor truncated toward zero, then the key codes, single spaces between.
    std::string toString() const;

    // Reads one line of the demo file (its "\n" or "\r\n" may still be on
    // it). Only lines in the form toString writes are accepted: at least
    // three space-separated fields, each wholly a finite number in range, a
    // time that is not negative, and key codes that are ints.
    static std::optional<DemoFrame> parse(std::string line);
};
