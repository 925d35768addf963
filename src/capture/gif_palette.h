#pragma once

#include <array>
#include <cstdint>

// The fixed palette of an animated GIF: 6 levels of red, 7 of green (the eye
// tells greens apart best) and 6 of blue, 252 colours, the same for every
// frame. Pictures reach it by ordered dithering, which keeps a still part of
// the picture the same from frame to frame.

constexpr int paletteRedLevels = 6;
constexpr int paletteGreenLevels = 7;
constexpr int paletteBlueLevels = 6;
constexpr int paletteSize = paletteRedLevels * paletteGreenLevels * paletteBlueLevels;

// Each entry as 0xAARRGGBB, opaque; the unused entries are black.
std::array<std::uint32_t, 256> gifPalette();

// Turns RGB rows (top row first, `rgbStride` bytes apart) into palette
// indices (`indexStride` bytes apart).
void ditherToPalette(const std::uint8_t* rgb, int rgbStride, int width, int height, std::uint8_t* indices,
                     int indexStride);
