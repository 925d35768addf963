#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "floor_passes.h"
#include "passes/pass_timer.h"

// The fly-through every run replays unless the command line names another
// recording, kept with the benchmark in the demo format, in the data
// directory (the repository, or share/zidevev where installed).
inline const char* const defaultCameraPath = "bench/camera_path.txt";
// Every frame advances the demo clock and the spinning crates by this step,
// so every run shows the same images whatever the machine's speed.
constexpr int fixedFramesPerSecond = 60;
constexpr float fixedFrameTime = 1.0f / fixedFramesPerSecond;
constexpr int maxFrameCount = 100000;

struct RunTimes {
    std::vector<double> frameMs; // wall time, the GL finished
    std::map<FramePass, std::vector<double>> passMs;
};

// Whether the camera path a controller loaded can be replayed.
PlaybackStart cameraPathLoaded(const InputController& inputController);

// The frames the fixed step takes to play the whole loaded camera path, from
// 1 to maxFrameCount.
int framesToPlayThrough(const InputController& inputController);

// One frame of the benchmark through the program's own frame function, at
// the fixed step and with no input, shown on the window.
void drawBenchFrame(GLFWwindow* window, App& app);

// Which passes a run draws: the program's own, or their floors in their place.
enum class PassSource { Program, Floor };

// What a run replays, and how.
struct RunSettings {
    std::string cameraPath;
    int frameCount = 0;
    PassSource source = PassSource::Program;
    bool bloomEnabled = false;
};

// Renders the camera path from its start for frameCount frames through the
// program's own frame (input, spin, passes, swap), each pass timed. Empty
// when the camera path can no longer be replayed.
std::optional<RunTimes> runCameraPath(GLFWwindow* window, App& app, PassTimer& timer, FloorPasses& floor,
                                      const RunSettings& settings);
