#pragma once

#include <memory>
#include <string>

#include "input/input_controller.h"

// A recording played once from its first sample, at a fixed step, for a
// picture or a video of it: past its last sample the camera stays where it
// took it. Each caller words a problem its own way.
struct RecordingOnce {
    enum class Problem { None, Unreadable, NoSample };
    Problem problem = Problem::None;
    std::unique_ptr<InputController> controller; // null unless there is no problem
};

RecordingOnce playOnce(const std::string& demoFile);
