#include "gl/render_size.h"

#include <algorithm>
#include <cmath>

FramebufferSize windowFramebufferSize;

TargetSize scaledTargetSize(float renderScale)
{
    return {std::max(1, int(std::lround(windowWidth * renderScale))),
            std::max(1, int(std::lround(windowHeight * renderScale)))};
}
