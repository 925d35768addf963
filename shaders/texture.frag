#version 430 core
// Composite: the scene image plus, when enabled, the blurred bright parts;
// then exposure, the ACES filmic curve and display gamma.
// This is the only place where HDR colour is tone mapped.

in vec2 uv;

layout(location = 0) out vec4 color;

uniform sampler2D scene;
uniform sampler2D bloomTexture;
uniform bool bloomEnabled;
uniform float exposure;      // 1.0 by default
uniform float bloomStrength; // 1.5 by default

// The bloom source holds the clear colour where nothing is drawn, and the
// scene programs write their glow on top of that same level, so it is the
// zero of the blurred image.
const vec3 bloomBaseline = vec3(0.4);
const float largestHalfFloat = 65504.0;

// Narkowicz's fit of the ACES filmic curve; its denominator has no real
// roots, so it is defined for every input.
vec3 acesFilmic(vec3 x)
{
    return x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14);
}

void main()
{
    vec3 hdr = texture(scene, uv).rgb;
    if (bloomEnabled)
        hdr += bloomStrength * max(texture(bloomTexture, uv).rgb - bloomBaseline, 0.0);
    // The curve turns upwards again below zero and overflows at infinity,
    // so keep it on the range a half-float target can hold.
    hdr = clamp(hdr * exposure, 0.0, largestHalfFloat);
    vec3 mapped = clamp(acesFilmic(hdr), 0.0, 1.0);
    color = vec4(pow(mapped, vec3(1.0 / 2.2)), 1.0);
}
