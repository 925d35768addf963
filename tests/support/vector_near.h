#pragma once

#include <glm/glm.hpp>
#include <gtest/gtest.h>

// Each of `actual`'s components within `tolerance` of `expected`'s.
inline void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
