#pragma once

#include <glm/glm.hpp>

// One vertex as the GPU receives it: uploaded byte for byte, read by the
// shaders at attribute locations 0 to 4 in field order.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 texCoord;
    glm::vec3 tangent;
    glm::vec3 bitangent;
};

static_assert(sizeof(Vertex) == 56, "Vertex is a tightly packed buffer format of 14 floats");
