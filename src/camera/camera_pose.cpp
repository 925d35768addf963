/*
 * Converts the view between a Camera, a bare CameraPose and a line of five numbers. Only parsePose
 * checks ranges; cameraAt and poseText take a pose as it stands, so outside text should pass
 * through parsePose before it reaches cameraAt.
 */
#include "camera/camera_pose.h"

#include <cmath>
#include <vector>

#include "text/number_text.h"

namespace {

constexpr float farthest = 1000.0f;
// Stops short of 90, where the view would run parallel to a vertical worldUp and leave no
// direction for right.
constexpr float steepest = 89.0f;
// Floats just below a million lie 0.0625 apart, so a yaw there still holds fractions of a degree.
constexpr float mostTurned = 1.0e6f;

} // namespace

Camera cameraAt(const CameraPose& pose)
{
    Camera camera = cameraInDefaultPose();
    camera.position = pose.position;
    camera.yaw = pose.yaw;
    camera.pitch = pose.pitch;
    // Until this call front, right and up still belong to the default pose.
    camera.updateCameraVectors();
    return camera;
}

CameraPose poseOf(const Camera& camera)
{
    return {camera.position, camera.yaw, camera.pitch};
}

std::string poseText(const CameraPose& pose)
{
    return formatNumber(pose.position.x) + "," + formatNumber(pose.position.y) + "," +
           formatNumber(pose.position.z) + "," + formatNumber(pose.yaw) + "," + formatNumber(pose.pitch);
}

std::optional<CameraPose> parsePose(const std::string& text, std::string& error)
{
    const std::vector<float> numbers = parseNumbers(text, 5);
    if (numbers.empty()) {
        error = "needs five numbers x,y,z,yaw,pitch, not \"" + text + "\"";
        return std::nullopt;
    }
    const CameraPose pose{{numbers[0], numbers[1], numbers[2]}, numbers[3], numbers[4]};
    // The limits are inclusive: 1000 passes, 1000.5 is refused.
    for (int i = 0; i < 3; ++i)
        if (std::abs(pose.position[i]) > farthest) {
            error = "needs x,y,z each from -1000 to 1000, not \"" + text + "\"";
            return std::nullopt;
        }
    if (std::abs(pose.pitch) > steepest) {
        error = "needs a pitch from -89 to 89 degrees, not \"" + text + "\"";
        return std::nullopt;
    }
    if (std::abs(pose.yaw) > mostTurned) {
        error = "needs a yaw from -1000000 to 1000000 degrees, not \"" + text + "\"";
        return std::nullopt;
    }
    return pose;
}
