#pragma once

#include <cstdint>

// Noise over a square tile: x and y in 0..1 wrap around, so textures built
// from it repeat without seams. The frequencies (powers of two, at most 256)
// are the numbers of noise cells across the tile. Values roughly in -1..1.
float tileNoise(float x, float y, int frequencyX, int frequencyY, int seed);
// Octaves from the given frequencies upwards, each of half the weight of the last.
float tileFbm(float x, float y, int frequencyX, int frequencyY, int octaves, int seed);

// A fixed pseudo-random value in 0..1 for an integer pair and a seed.
float hash01(int a, int b, int seed);

float smoothStep(float edge0, float edge1, float x);
