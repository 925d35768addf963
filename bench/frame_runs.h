#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/scene.h"
#include "floor_passes.h"
#include "input/input_controller.h"
#include "pass_timer.h"

// The fly-through every run replays, kept with the benchmark in the demo format.
inline const char* const cameraPathFile = "bench/camera_path.txt";
// Every frame advances the demo clock and the spinning crates by this step,
// so every run shows the same images whatever the machine's speed.
constexpr float fixedFrameTime = 1.0f / 60.0f;

struct RunTimes {
    std::vector<double> frameMs; // wall time, the GL finished
    std::map<FramePass, std::vector<double>> passMs;
};

// Puts the controller at the start of the camera path, playing it, with the
// camera in its default pose. False when the path cannot be read or is empty.
bool startCameraPath(InputController& inputController);

// Which passes a run draws: the program's own, or their floors in their place.
enum class PassSource { Program, Floor };

// Renders the camera path from its start for frameCount frames through the
// program's own frame (input, spin, passes, swap), each pass timed. Empty
// when the camera path cannot be read.
std::optional<RunTimes> runCameraPath(GLFWwindow* window, InputController& inputController, Scene& scene,
                                      PassTimer& timer, FloorPasses& floor, PassSource source, bool bloomEnabled,
                                      int frameCount);
