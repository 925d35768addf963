/*
 * Defines the single light position that the header's users share.
 */
#include "input/scene_light.h"

glm::vec3 sceneLightPos = initialSceneLightPos;
