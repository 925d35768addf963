#pragma once

#include <glm/glm.hpp>

// The floor's light position: set up with the scene, moved to the camera by a
// left click (the mouse-button callback here in input writes it), sent to the
// parallax program every frame.
extern glm::vec3 sceneLightPos;

// Where the floor's light starts: above the origin.
constexpr glm::vec3 initialSceneLightPos(0.0f, 2.0f, 0.0f);
