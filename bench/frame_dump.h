#pragma once

#include <string>

#include "app/app.h"

// Renders the camera path from its start for frameCount frames, bloom off, as
// the timed runs draw it, and writes each frame's picture to
// directory/frame-NNN.ppm. False, after one line on standard error, when the
// camera path cannot be replayed or a file cannot be written.
bool dumpCameraPath(GLFWwindow* window, App& app, const std::string& cameraPath, int frameCount,
                    const std::string& directory);
