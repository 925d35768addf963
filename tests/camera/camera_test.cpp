/*
 * Checks how the camera turns yaw and pitch, in degrees, into its front, right and up vectors, and
 * what its default pose and reset contain. Most tests build a camera at given angles and run
 * updateCameraVectors before looking at the vectors, because setting the angles is a separate step
 * from deriving the basis.
 */
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "camera/camera.h"
#include "support/vector_near.h"

namespace {

Camera poseWith(float yaw, float pitch)
{
    Camera c(defaultCameraPosition, defaultCameraUp, defaultCameraFront, yaw, pitch);
    c.updateCameraVectors();
    return c;
}

TEST(Camera, StartsInTheDefaultPoseBeforeAnyUpdate)
{
    const Camera camera = cameraInDefaultPose();
    EXPECT_EQ(camera.position, glm::vec3(0, 0, 3));
    EXPECT_EQ(camera.front, glm::vec3(0, 0, -1));
    EXPECT_EQ(camera.up, glm::vec3(0, 1, 0));
    // Right stays zero until updateCameraVectors runs, yet the view matrix below is already valid:
    // it looks from z = 3 to position + front, which is z = 2.
    EXPECT_EQ(camera.right, glm::vec3(0, 0, 0));
    EXPECT_EQ(camera.worldUp, glm::vec3(0, 1, 0));
    EXPECT_EQ(camera.yaw, -90.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    EXPECT_EQ(camera.movementSpeed, 2.5f);
    EXPECT_EQ(camera.mouseSensitivity, 0.1f);
    EXPECT_EQ(camera.viewMatrix(), glm::lookAt(glm::vec3(0, 0, 3), glm::vec3(0, 0, 2), glm::vec3(0, 1, 0)));
}

TEST(Camera, YawMinus90LooksAlongMinusZ)
{
    const Camera c = poseWith(-90.0f, 0.0f);
    expectNear(c.front, {0, 0, -1});
    EXPECT_NEAR(c.front.x, -4.37e-8f, 1e-8f); // the float cosine of -pi/2
    expectNear(c.right, {1, 0, 0});
    expectNear(c.up, {0, 1, 0});
}

TEST(Camera, YawZeroLooksAlongPlusX)
{
    const Camera c = poseWith(0.0f, 0.0f);
    EXPECT_EQ(c.front, glm::vec3(1, 0, 0));
    EXPECT_EQ(c.right, glm::vec3(0, 0, 1));
    EXPECT_EQ(c.up, glm::vec3(0, 1, 0));
}

TEST(Camera, Pitch89KeepsRightHorizontalAndTheBasisOrthonormal)
{
    const Camera c = poseWith(-90.0f, 89.0f);
    // The sine of 89 degrees. Front is then almost parallel to world up and their cross product is
    // only about 0.017 long, so a missing normalisation would fail the length checks below.
    EXPECT_NEAR(c.front.y, 0.99985f, 1e-5f);
    EXPECT_NEAR(c.right.y, 0.0f, 1e-7f);
    for (glm::vec3 v : {c.front, c.right, c.up})
        EXPECT_NEAR(glm::length(v), 1.0f, 1e-6f);
    EXPECT_NEAR(glm::dot(c.front, c.right), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::dot(c.front, c.up), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::dot(c.right, c.up), 0.0f, 1e-6f);
}

TEST(Camera, Yaw270MatchesYawMinus90AndIsKept)
{
    const Camera wrapped = poseWith(270.0f, 0.0f);
    const Camera plain = poseWith(-90.0f, 0.0f);
    // The angles are a full turn apart, but their float sines and cosines can differ in the last
    // bits, hence the tolerance.
    expectNear(wrapped.front, plain.front, 1e-6f);
    expectNear(wrapped.right, plain.right, 1e-6f);
    expectNear(wrapped.up, plain.up, 1e-6f);
    EXPECT_EQ(wrapped.yaw, 270.0f);
}

TEST(Camera, ResetWritesThePoseOnly)
{
    Camera c = poseWith(30.0f, 20.0f);
    c.position = {5, 6, 7};
    c.movementSpeed = 9.0f;
    resetToDefaultPose(c);
    EXPECT_EQ(c.position, glm::vec3(0, 0, 3));
    EXPECT_EQ(c.front, glm::vec3(0, 0, -1));
    EXPECT_EQ(c.up, glm::vec3(0, 1, 0));
    EXPECT_EQ(c.yaw, -90.0f);
    EXPECT_EQ(c.pitch, 0.0f);
    // The default pose has a zero right vector, so a nonzero one shows that reset does not put
    // this field back.
    EXPECT_NE(c.right, glm::vec3(0, 0, 0));
    EXPECT_EQ(c.movementSpeed, 9.0f);
}

} // namespace
