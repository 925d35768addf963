/*
 * Wraps Perlin noise so that it tiles, and adds octave sums, an integer hash and an easing curve,
 * all without stored state.
 */
#include "noise.h"

#include <stb_perlin.h>

float tileNoise(float x, float y, int frequencyX, int frequencyY, int seed)
{
    return stb_perlin_noise3_seed(x * float(frequencyX), y * float(frequencyY), 0.0f, frequencyX, frequencyY, 0,
                                  seed);
}

float tileFbm(float x, float y, int frequencyX, int frequencyY, int octaves, int seed)
{
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    // Stops early once a frequency passes 256; dividing by the weights actually used keeps the
    // range. At least one octave must run, or this divides zero by zero.
    for (int octave = 0; octave < octaves && frequencyX <= 256 && frequencyY <= 256; ++octave) {
        sum += weight * tileNoise(x, y, frequencyX, frequencyY, seed + octave);
        total += weight;
        weight *= 0.5f;
        frequencyX *= 2;
        frequencyY *= 2;
    }
    return sum / total;
}

float hash01(int a, int b, int seed)
{
    // Integer mixing rounds in the manner of the "lowbias32" hash.
    uint32_t h = uint32_t(a) * 0x9E3779B1u ^ uint32_t(b) * 0x85EBCA77u ^ uint32_t(seed) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly, so the result never reaches 1.
    return float(h >> 8) / 16777216.0f;
}

float smoothStep(float edge0, float edge1, float x)
{
    // edge0 may exceed edge1 for a falling curve, but they must differ.
    float t = (x - edge0) / (edge1 - edge0);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t * t * (3.0f - 2.0f * t);
}
