#pragma once

#include <glm/glm.hpp>

// The viewer's pose: an eye position and yaw/pitch in degrees, from which the
// unit vectors front, right and up are derived.
class Camera {
public:
    Camera(glm::vec3 position, glm::vec3 up, glm::vec3 front, float yaw, float pitch);

    // Recomputes front, right and up from yaw, pitch and worldUp.
    void updateCameraVectors();

    // The right-handed look-at matrix of the current pose.
    glm::mat4 viewMatrix() const;

    glm::vec3 position;
    glm::vec3 front;
    glm::vec3 up;
    glm::vec3 right;
    glm::vec3 worldUp;
    float yaw;   // degrees; -90 looks along -Z, never wrapped
    float pitch; // degrees; callers keep it within [-89, 89]
    float movementSpeed;    // world units per second
    float mouseSensitivity; // degrees per cursor unit
};

// The default pose: at (0, 0, 3) looking along -Z.
constexpr glm::vec3 defaultCameraPosition{0.0f, 0.0f, 3.0f};
constexpr glm::vec3 defaultCameraFront{0.0f, 0.0f, -1.0f};
constexpr glm::vec3 defaultCameraUp{0.0f, 1.0f, 0.0f};
constexpr float defaultCameraYaw = -90.0f;
constexpr float defaultCameraPitch = 0.0f;

// The camera's projection planes, also sent to the scene programs.
constexpr float cameraNearPlane = 0.1f;
constexpr float cameraFarPlane = 100.0f;

// The camera's perspective onto a picture of `aspect` (width over height):
// 45 degrees from top to bottom, whatever the width.
glm::mat4 cameraProjection(float aspect);

// Writes the default pose into position, front, up, yaw and pitch; the other
// fields keep their values.
void resetToDefaultPose(Camera& camera);

// A camera in the default pose.
Camera cameraInDefaultPose();
