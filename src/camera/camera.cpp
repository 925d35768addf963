/*
 * Keeps a camera's pose and turns it into view and projection matrices. Yaw and pitch affect the
 * view only through updateCameraVectors(), which must run after either changes.
 */
#include "camera/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

// front is taken as given, not derived from the angles, and right stays zero until
// updateCameraVectors() runs.
Camera::Camera(glm::vec3 position_, glm::vec3 up_, glm::vec3 front_, float yaw_, float pitch_)
    : position(position_),
      front(front_),
      up(up_),
      right(0.0f, 0.0f, 0.0f),
      worldUp(up_),
      yaw(yaw_),
      pitch(pitch_),
      movementSpeed(2.5f),
      mouseSensitivity(0.1f)
{
}

void Camera::updateCameraVectors()
{
    const float yawRadians = glm::radians(yaw);
    const float pitchRadians = glm::radians(pitch);
    // Sine and cosine in double precision, each result taken back to float.
    const float cosYaw = static_cast<float>(std::cos(double(yawRadians)));
    const float sinYaw = static_cast<float>(std::sin(double(yawRadians)));
    const float cosPitch = static_cast<float>(std::cos(double(pitchRadians)));
    const float sinPitch = static_cast<float>(std::sin(double(pitchRadians)));
    // With yaw -90 and pitch 0 this is about (0, 0, -1); a worldUp of (0, 1, 0) then gives right
    // (1, 0, 0).
    const glm::vec3 direction(cosYaw * cosPitch, sinPitch, sinYaw * cosPitch);
    front = glm::normalize(direction);
    // front must not be parallel to worldUp, or the cross product has no length to normalize.
    right = glm::normalize(glm::cross(front, worldUp));
    up = glm::normalize(glm::cross(right, front));
}

glm::mat4 Camera::viewMatrix() const
{
    return glm::lookAt(position, position + front, up);
}

void resetToDefaultPose(Camera& target)
{
    // right, worldUp, speed and sensitivity keep their values.
    target.position = defaultCameraPosition;
    target.front = defaultCameraFront;
    target.up = defaultCameraUp;
    target.yaw = defaultCameraYaw;
    target.pitch = defaultCameraPitch;
}

Camera cameraInDefaultPose()
{
    return Camera(defaultCameraPosition, defaultCameraUp, defaultCameraFront, defaultCameraYaw, defaultCameraPitch);
}

glm::mat4 cameraProjection(float aspect)
{
    return glm::perspective(glm::radians(45.0f), aspect, cameraNearPlane, cameraFarPlane);
}
