#include "wood.h"

#include <cmath>

#include "noise.h"

glm::vec3 woodColour(float along, float across, const WoodStyle& style)
{
    // Rings bent by slow noise give the wavy grain; a finer, stretched noise
    // adds fibres, and a very fine one pores.
    const float bend = tileFbm(along, across, 2, 4, 3, style.seed);
    const float ripple = tileNoise(along, across, 16, 64, style.seed + 7);
    const float ring = across * float(style.rings) + 1.6f * bend + 0.12f * ripple;
    const float wave = 0.5f + 0.5f * std::cos(6.2831853f * ring);
    const float lateWood = std::pow(wave, 6.0f); // narrow dark bands between wide light ones
    const float fibres = tileFbm(along, across, 4, 128, 2, style.seed + 11);
    const float pores = tileNoise(along, across, 64, 256, style.seed + 13);
    const float stain = tileFbm(along, across, 2, 2, 2, style.seed + 17);

    const float darkness = glm::clamp(0.7f * lateWood + 0.25f * fibres + 0.12f, 0.0f, 1.0f);
    glm::vec3 colour = glm::mix(style.light, style.dark, darkness);
    colour *= 1.0f + 0.12f * fibres + 0.06f * pores + 0.06f * stain;
    return colour;
}
