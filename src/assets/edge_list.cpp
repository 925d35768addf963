/*
 * Turns triangle indices into line indices, with a set that keeps an edge shared by triangles from
 * being listed twice.
 */
#include "assets/edge_list.h"

#include <algorithm>
#include <set>
#include <utility>

std::vector<GLuint> edgeList(const std::vector<GLuint>& triangles)
{
    std::vector<GLuint> lines;
    std::set<std::pair<GLuint, GLuint>> seen; // each edge by its smaller index first
    for (size_t first = 0; first + 2 < triangles.size(); first += 3)
        for (size_t corner = 0; corner < 3; ++corner) {
            const GLuint from = triangles[first + corner];
            const GLuint to = triangles[first + (corner + 1) % 3];
            // Triangles 0 1 2 and 2 1 3 give 0-1, 1-2, 2-0, 1-3, 3-2; the second's 2-1 is already
            // there as (1, 2).
            if (seen.insert({std::min(from, to), std::max(from, to)}).second) {
                lines.push_back(from);
                lines.push_back(to);
            }
        }
    return lines;
}
