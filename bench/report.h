#pragma once

#include <ostream>
#include <string>

#include "frame_runs.h"
#include "startup_timing.h"
#include "video_runs.h"

struct BenchResults {
    std::string cameraPath;
    std::string setOptions; // the --set options the runs drew with; empty for the defaults
    int frameCount = 0;
    StartupTiming startup;
    RunTimes bloomOff;
    RunTimes bloomOn;
    RunTimes floor; // the floor passes in the program's frame, bloom slot included
    VideoTimes video;
    double peakResidentMb = 0.0;
};

// The figures as a table for people, targets marked met or not.
void printTable(std::ostream& out, const BenchResults& results);
// The same figures as one JSON object on one line.
void printJson(std::ostream& out, const BenchResults& results);
