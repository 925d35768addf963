#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "input/demo_frame.h"

// The demo file in the working directory.
inline const char* const demoFileName = "demo.txt";

// Writes one line per sample. The lines go to fileName + ".tmp" beside the
// file first, which replaces the file only once every line is written and
// closed, so a failed save leaves the earlier file as it was. On failure
// prints "Couldn't open demo file to write: " with the file's absolute path
// and the reason to standard error. True when saved.
bool saveDemo(const std::vector<DemoFrame>& frames, const std::string& fileName);

// Opens the demo file for reading, or gives null when it cannot be read: a
// directory of that name opens here like a file but has no lines to give.
std::FILE* openDemoToRead(const std::string& fileName);

// A demo file's samples, and how many of its lines were not samples.
struct DemoLines {
    std::vector<DemoFrame> samples;
    long skippedLines = 0;
};

// Reads every sample of an open demo file, lines of any length. A line that
// is not a sample is skipped and reported (skipped_line.h) with fileName and
// its line number. A read that fails ends the demo there, with the samples
// read before it, and is said in one line on standard error: the file, the
// line it stopped at and the system's reason.
DemoLines readDemo(std::FILE* file, const std::string& fileName);
