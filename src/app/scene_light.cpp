/*
 * Defines the single shared light position, starting at initialSceneLightPos.
 */
#include "app/scene_light.h"

glm::vec3 sceneLightPos = initialSceneLightPos;
