#include "capture/gif_palette.h"

#include <cstddef>

namespace {

// The 8 x 8 Bayer matrix: each threshold from 0 to 63 once, spread evenly.
constexpr std::uint8_t bayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

// The level of one channel for a pixel: rounded down or up as the pixel's
// threshold says, so that over the matrix the levels average to the value.
int ditheredLevel(int value, int levels, int threshold)
{
    const int scaled = value * (levels - 1);
    const int below = scaled / 255;
    const int remainder = scaled % 255;
    // remainder / 255 against (threshold + 0.5) / 64, in whole numbers.
    return below + (remainder * 128 > (2 * threshold + 1) * 255 ? 1 : 0);
}

std::uint32_t levelValue(int level, int levels)
{
    return std::uint32_t((level * 255 + (levels - 1) / 2) / (levels - 1));
}

} // namespace

std::array<std::uint32_t, 256> gifPalette()
{
    std::array<std::uint32_t, 256> palette{};
    palette.fill(0xff000000u);
    for (int r = 0; r < paletteRedLevels; ++r)
        for (int g = 0; g < paletteGreenLevels; ++g)
            for (int b = 0; b < paletteBlueLevels; ++b)
                palette[std::size_t((r * paletteGreenLevels + g) * paletteBlueLevels + b)] =
                    0xff000000u | levelValue(r, paletteRedLevels) << 16 | levelValue(g, paletteGreenLevels) << 8 |
                    levelValue(b, paletteBlueLevels);
    return palette;
}

void ditherToPalette(const std::uint8_t* rgb, int rgbStride, int width, int height, std::uint8_t* indices,
                     int indexStride)
{
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* pixel = rgb + std::size_t(y) * std::size_t(rgbStride);
        std::uint8_t* index = indices + std::size_t(y) * std::size_t(indexStride);
        for (int x = 0; x < width; ++x, pixel += 3) {
            const int threshold = bayer[y % 8][x % 8];
            const int r = ditheredLevel(pixel[0], paletteRedLevels, threshold);
            const int g = ditheredLevel(pixel[1], paletteGreenLevels, threshold);
            const int b = ditheredLevel(pixel[2], paletteBlueLevels, threshold);
            index[x] = std::uint8_t((r * paletteGreenLevels + g) * paletteBlueLevels + b);
        }
    }
}
