#pragma once

#include <optional>
#include <string>

#include "app/app.h"

// What encoding every frame to a video costs the frame: the camera path drawn
// twice in the same run, bloom off, once as it is and once with each frame
// read back and encoded to an MP4 (in a temporary folder, removed after).
struct VideoTimes {
    double plainMs = 0.0;    // a frame's mean wall time
    double encodingMs = 0.0; // the same with the MP4, finishing the file included
};

// Empty, after one line on standard error, when the camera path cannot be
// replayed or the video cannot be written.
std::optional<VideoTimes> measureVideo(GLFWwindow* window, App& app, const std::string& cameraPath, int frameCount);
