#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "camera/camera.h"

// Where the camera stands and where it looks: what a link or a command line
// holds of the view.
struct CameraPose {
    glm::vec3 position;
    float yaw = defaultCameraYaw; // degrees
    float pitch = defaultCameraPitch;
};

// A camera at `pose`, its vectors derived from its angles.
Camera cameraAt(const CameraPose& pose);
CameraPose poseOf(const Camera& camera);

// "x,y,z,yaw,pitch": each the shortest text that reads back as the same
// float, so the text gives the very same camera back.
std::string poseText(const CameraPose& pose);

// The pose in `text`, written as poseText writes it: five numbers, the
// position each within 1000 of the origin, the pitch within 89 degrees of
// level, the yaw within a million degrees. Empty after `error` says what is
// wrong.
std::optional<CameraPose> parsePose(const std::string& text, std::string& error);
