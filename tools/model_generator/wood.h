#pragma once

#include <glm/glm.hpp>

struct WoodStyle {
    glm::vec3 light;  // early wood
    glm::vec3 dark;   // late wood, the grain lines
    int rings;        // growth rings across one tile
    int seed;
};

// Wood colour at tile coordinates (0..1, repeating): `along` runs with the
// fibres, `across` over the growth rings.
glm::vec3 woodColour(float along, float across, const WoodStyle& style);
