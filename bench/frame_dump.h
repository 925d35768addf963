#pragma once

#include <string>

#include "app/scene.h"
#include "input/input_controller.h"

// Renders the camera path from its start for frameCount frames, bloom off, as
// the timed runs draw it, and writes each frame's window image to
// directory/frame-NNN.ppm. False, after one line on standard error, when the
// camera path cannot be replayed or a file cannot be written.
bool dumpCameraPath(GLFWwindow* window, InputController& inputController, Scene& scene,
                    const std::string& cameraPath, int frameCount, const std::string& directory);
