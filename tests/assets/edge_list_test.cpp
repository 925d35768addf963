/*
 * Checks the conversion of a triangle index list into a line index list against a table of small
 * cases.
 */
#include <vector>

#include <gtest/gtest.h>

#include "assets/edge_list.h"

namespace {

TEST(EdgeListTest, GivesEachEdgeOfTheTrianglesOnceInTheOrderFirstNamed)
{
    // An edge counts as the same in both directions: after 0 1 2, the triangle 2 1 3 adds only 1-3
    // and 3-2, since 2-1 is already there as 1-2.
    const struct {
        const char* label;
        std::vector<GLuint> triangles;
        std::vector<GLuint> lines;
    } cases[] = {
        {"no triangle", {}, {}},
        {"one triangle", {0, 1, 2}, {0, 1, 1, 2, 2, 0}},
        {"a quad's two triangles share their diagonal", {0, 1, 2, 2, 1, 3}, {0, 1, 1, 2, 2, 0, 1, 3, 3, 2}},
        {"the same triangle wound both ways", {0, 1, 2, 2, 1, 0}, {0, 1, 1, 2, 2, 0}},
        {"indices past the last whole triangle", {4, 5, 6, 7, 8}, {4, 5, 5, 6, 6, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edgeList(c.triangles), c.lines) << c.label;
}

} // namespace
