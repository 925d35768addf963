#pragma once

#include <glm/glm.hpp>

// The floor's light position: set up with the scene, moved to the camera by a
// left click, sent to the parallax program every frame.
extern glm::vec3 sceneLightPos;
