/*
 * Makes one mipmap level from the level above it by averaging bytes in pairs. Calling it again on
 * its own result, with the halved sides, gives the next level down.
 */
#include "assets/mipmap_levels.h"

#include <algorithm>
#include <cstddef>

namespace {

bool isPowerOfTwo(int side)
{
    // A power of two has a single bit set: 8 & 7 is 0, while 6 & 5 is 4. Zero would pass that
    // test, hence the check before it.
    return side > 0 && (side & (side - 1)) == 0;
}

int roundedMean(int a, int b)
{
    return (a + b + 1) >> 1;
}

} // namespace

bool halvesExactly(int width, int height)
{
    return isPowerOfTwo(width) && isPowerOfTwo(height);
}

std::vector<unsigned char> halvedLevel(const std::vector<unsigned char>& pixels, int width, int height,
                                       int channels)
{
    const int halfWidth = std::max(1, width / 2);
    const int halfHeight = std::max(1, height / 2);
    const auto at = [&](int x, int y, int channel) {
        // Clamped to the last column and row, so a side of 1 reads its only texel twice instead of
        // running past the image.
        return int(pixels[(size_t(std::min(y, height - 1)) * size_t(width) + size_t(std::min(x, width - 1))) *
                              size_t(channels) +
                          size_t(channel)]);
    };
    std::vector<unsigned char> half(size_t(halfWidth) * size_t(halfHeight) * size_t(channels));
    unsigned char* out = half.data();
    for (int y = 0; y < halfHeight; ++y)
        for (int x = 0; x < halfWidth; ++x)
            for (int channel = 0; channel < channels; ++channel) {
                // The order matters, as each step rounds: 0 and 1 over 0 and 0 give 1 and 0, then
                // 1, though their plain mean is 0.25.
                const int top = roundedMean(at(2 * x, 2 * y, channel), at(2 * x + 1, 2 * y, channel));
                const int bottom = roundedMean(at(2 * x, 2 * y + 1, channel), at(2 * x + 1, 2 * y + 1, channel));
                *out++ = static_cast<unsigned char>(roundedMean(top, bottom));
            }
    return half;
}
