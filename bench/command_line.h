#pragma once

#include <optional>
#include <string>

#include "settings/settings.h"

// What the benchmark's command line asks for.
struct BenchOptions {
    // Frames per run; empty for the whole camera path at the fixed step.
    std::optional<int> frameCount;
    // The recording every run replays; empty for the built-in camera path.
    std::string cameraPath;
    // Where to write the frames instead of timing them; empty to time them.
    std::string dumpDirectory;
    // The look every run draws (--set NAME=VALUE, as the program takes it);
    // bloom is each run's own.
    Settings settings;
};

// The options of `zidevev-bench [--frames N] [--demo FILE] [--dump-frames DIR] [--set NAME=VALUE]...`,
// each but --set at most once, in any order; empty when the command line is wrong.
std::optional<BenchOptions> parseCommandLine(int argc, char** argv);

// What a wrong command line is answered with.
inline const char* const usageLine = "usage: zidevev-bench [--frames N] [--demo FILE] [--dump-frames DIR] [--set NAME=VALUE]...   "
                                     "(N from 1 to 100000, default: the whole recording; FILE in the demo format, "
                                     "default the built-in bench/camera_path.txt; --set as zidevev takes it)\n";
