/*
 * Checks the fixed GIF palette and the dithering that maps RGB pixels to its indices. The tests
 * feed small pictures to ditherToPalette and look the indices up in gifPalette again, so both have
 * to agree on the order of the entries. Colours are packed with alpha in the top byte, then red,
 * green and blue.
 */
#include <cstdlib>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "capture/gif_palette.h"

namespace {

std::vector<std::uint8_t> flatPicture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < width * height; ++i)
        rgb.insert(rgb.end(), {r, g, b});
    return rgb;
}

// Shifts before masking: for 0xff336699, a shift of 16 gives 0x33 (red), 8 gives 0x66 (green) and
// 0 gives 0x99 (blue).
int channel(std::uint32_t colour, int shift)
{
    return int(colour >> shift & 0xff);
}

TEST(GifPalette, HoldsEveryMixOfItsLevelsOnceFromBlackToWhite)
{
    const std::array<std::uint32_t, 256> palette = gifPalette();
    // Only the first paletteSize entries have to differ. The four after them just fill the table
    // up to 256 and are checked for opacity alone.
    const std::set<std::uint32_t> distinct(palette.begin(), palette.begin() + paletteSize);
    EXPECT_EQ(distinct.size(), size_t(paletteSize));
    EXPECT_EQ(paletteSize, 252);
    EXPECT_EQ(palette[0], 0xff000000u);
    EXPECT_EQ(palette[paletteSize - 1], 0xffffffffu);
    for (std::uint32_t colour : palette)
        EXPECT_EQ(colour >> 24, 0xffu); // opaque
}

TEST(GifPalette, AColourOfThePaletteStaysItselfAndOthersAverageOutOverTheDither)
{
    const std::array<std::uint32_t, 256> palette = gifPalette();
    // Exact palette colours get no dither: every pixel is that entry.
    for (int entry : {0, 17, 100, paletteSize - 1}) {
        const std::uint32_t colour = palette[size_t(entry)];
        const std::vector<std::uint8_t> rgb = flatPicture(8, 8, std::uint8_t(channel(colour, 16)),
                                                          std::uint8_t(channel(colour, 8)), std::uint8_t(colour));
        std::vector<std::uint8_t> indices(64);
        ditherToPalette(rgb.data(), 8 * 3, 8, 8, indices.data(), 8);
        for (std::uint8_t index : indices)
            ASSERT_EQ(index, entry);
    }
    // Colours between the levels: over one 8 x 8 tile of the dither the
    // palette colours average to the colour asked for.
    const std::uint8_t between[][3] = {{100, 150, 200}, {1, 254, 128}, {102, 102, 102}, {230, 20, 70}};
    for (const auto& wanted : between) {
        const std::vector<std::uint8_t> rgb = flatPicture(8, 8, wanted[0], wanted[1], wanted[2]);
        std::vector<std::uint8_t> indices(64);
        ditherToPalette(rgb.data(), 8 * 3, 8, 8, indices.data(), 8);
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (std::uint8_t index : indices)
                sum += channel(palette[index], 16 - 8 * c);
            EXPECT_NEAR(sum / 64.0, wanted[c], 2.0) << "channel " << c << " of " << int(wanted[0]) << ","
                                                    << int(wanted[1]) << "," << int(wanted[2]);
        }
    }
}

TEST(GifPalette, RowsAreReadAndWrittenAtTheirStridesAndNothingBeyondTheWidthIsTouched)
{
    // 3 x 2 pixels in rows of 4 pixels' room, written into rows of 5 bytes.
    std::vector<std::uint8_t> rgb(4 * 3 * 2, 0);
    for (int x = 0; x < 3; ++x)
        for (int c = 0; c < 3; ++c)
            rgb[size_t(4 * 3 + x * 3 + c)] = 255; // the second row white
    // Filled with 7, which is neither black (0) nor white (251), so a write into the two spare
    // bytes of a row would show.
    std::vector<std::uint8_t> indices(5 * 2, 7);
    ditherToPalette(rgb.data(), 4 * 3, 3, 2, indices.data(), 5);
    EXPECT_EQ(indices, (std::vector<std::uint8_t>{0, 0, 0, 7, 7, 251, 251, 251, 7, 7}));
}

} // namespace
