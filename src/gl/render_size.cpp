/*
 * Scales each side and rounds to nearest: at 0.5, 1281 gives 641 and 0 gives 1.
 */
#include "gl/render_size.h"

#include <algorithm>
#include <cmath>

TargetSize scaledTargetSize(WindowSize framebuffer, float renderScale)
{
    return {std::max(1, int(std::lround(float(std::max(framebuffer.width, 1)) * renderScale))),
            std::max(1, int(std::lround(float(std::max(framebuffer.height, 1)) * renderScale)))};
}
