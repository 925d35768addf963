#include "app/scene_light.h"

glm::vec3 sceneLightPos(0.0f, 2.0f, 0.0f);
