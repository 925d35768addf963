/*
 * Scales each side, rounds it and clamps before and after: at scale 0.5, 1281 gives 641 and 0
 * gives 1.
 */
#include "gl/render_size.h"

#include <algorithm>
#include <cmath>

TargetSize scaledTargetSize(WindowSize picture, float renderScale)
{
    return {std::max(1, int(std::lround(float(std::max(picture.width, 1)) * renderScale))),
            std::max(1, int(std::lround(float(std::max(picture.height, 1)) * renderScale)))};
}
