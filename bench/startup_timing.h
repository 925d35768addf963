#pragma once

#include <string>
#include <vector>

#include "line_clock.h"

// Moments the benchmark takes itself around the program's set-up.
struct StartupMarks {
    LineClock::Clock::time_point start;      // start of the program's work
    LineClock::Clock::time_point sceneStart; // window, context and input ready
    LineClock::Clock::time_point sceneEnd;   // the scene constructed
    LineClock::Clock::time_point firstFrame; // first frame swapped and finished
};

struct ModelImport {
    std::string path;
    double ms;
};

struct StartupTiming {
    double windowAndContextMs = 0.0;
    std::vector<double> shaderMs;           // in construction order
    std::vector<ModelImport> modelImports;  // in construction order
    double renderTargetsMs = 0.0;           // targets, quad, shadow map and fixed uniforms
    double firstFrameMs = 0.0;              // from the scene made to the first frame finished
    double totalMs = 0.0;

    double modelImportsMs() const;
    const ModelImport* slowestModelImport() const; // null when there was none
    // How many files the imports read: each path once, whatever places it again.
    size_t modelFilesRead() const;
};

// Splits the scene set-up into its steps by the progress lines printed while
// it ran: each step lasts from its own line to the next step's line.
StartupTiming splitStartup(const StartupMarks& marks, const std::vector<LineClock::Line>& lines);
