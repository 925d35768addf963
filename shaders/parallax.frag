#version 430 core
// The floor: parallax occlusion mapping on the height map, then normal
// mapping, lit by the shadow-casting sun and by the movable lamp at lightPos,
// with hemisphere ambient and distance fog. Output 0 is linear HDR colour;
// tone mapping happens in the composite.

in vec3 worldPos;
in vec2 uv;
in vec3 shadowCoord;  // texels (xy), biased depth (z)
in vec3 toEyeTangent; // not normalised
flat in mat3 tangentToWorld;

layout(location = 0) out vec3 sceneColor;
layout(location = 1) out vec3 brightColor;
layout(location = 2) out vec3 linearDepth;

uniform sampler2D texture_diffuse1;
uniform sampler2D texture_normal1;
uniform sampler2D texture_height1;  // red: white is the top of the surface
uniform sampler2D shadowMap1;
uniform float parallaxStr;          // deepest point below the top, in texture units
uniform vec3 lightPos;
uniform vec3 lightColor;
uniform mat4 shadowMapLight;
uniform vec3 viewPos;
uniform vec3 fogColor;
uniform float fogStart;
uniform float fogEnd;
uniform float nearPlane;
uniform float farPlane;

// lightColor is a dim tint: the sun matches the crates' light; the lamp
// rivals it a few units away and falls off with the square of the distance.
const float sunIntensity = 3.0;
const float lampIntensity = 60.0;
const float lampFalloff = 1.5;
const float specularStrength = 1.5;
const vec3 skyAmbient = vec3(0.30, 0.31, 0.35);
const vec3 groundAmbient = vec3(0.12, 0.10, 0.09);
const float bloomThreshold = 0.5;
const int minLayers = 8;
const int maxLayers = 20;
const int secantSteps = 1;
// Far away the relief is a pixel or two deep and mostly lost in the fog, so
// the march fades out between these distances and stops beyond them.
const float reliefFadeStart = 6.0;
const float reliefFadeEnd = 11.0;

// The highlight's falloff, cosine to the power 48: a cube squared four
// times. pow() would cost a logarithm and an exponential per pixel.
float specularFalloff(float cosHalfway)
{
    float p = cosHalfway * cosHalfway * cosHalfway;
    p *= p;
    p *= p;
    p *= p;
    return p * p;
}

// One row of four stored depths, columns base-1 .. base+2. The offsets of
// textureLodOffset must be constants, so the rows are written out: it reads
// in both GLSL and GLSL ES, as the web build needs (textureGather, four
// texels at once, has no ES form, and texelFetch was slower on llvmpipe).
#define SHADOW_ROW(dy) vec4(textureLodOffset(shadowMap1, centre, 0.0, ivec2(-1, dy)).r, \
                            textureLodOffset(shadowMap1, centre, 0.0, ivec2(0, dy)).r,  \
                            textureLodOffset(shadowMap1, centre, 0.0, ivec2(1, dy)).r,  \
                            textureLodOffset(shadowMap1, centre, 0.0, ivec2(2, dy)).r)

// Fraction of sunlight reaching the fragment, 0..1: the same filter as the
// crates use (a 3x3 tent of bilinear comparisons over the 4x4 texels around it).
float shadowVisibility(vec3 coord)
{
    vec2 size = vec2(textureSize(shadowMap1, 0));
    // Outside the light's map nothing is known to block it.
    if (any(lessThan(coord, vec3(0.0))) || any(greaterThan(coord, vec3(size, 1.0))))
        return 1.0;

    vec2 st = coord.xy - 0.5;
    vec2 base = floor(st);
    vec2 f = st - base;
    // Weights of texel columns (rows) base-1 .. base+2: nine bilinear taps one
    // texel apart add up to these.
    vec4 wx = vec4(1.0 - f.x, 1.0, 1.0, f.x);
    vec4 wy = vec4(1.0 - f.y, 1.0, 1.0, f.y);

    // The map is read nearest and clamped at its edges, so each read at the
    // centre of texel base, offset by whole texels, is one stored depth.
    vec2 centre = (base + 0.5) / size;
    vec4 depth = vec4(coord.z);
    float lit = wy[0] * dot(wx, step(depth, SHADOW_ROW(-1)))
              + wy[1] * dot(wx, step(depth, SHADOW_ROW(0)))
              + wy[2] * dot(wx, step(depth, SHADOW_ROW(1)))
              + wy[3] * dot(wx, step(depth, SHADOW_ROW(2)));
    return lit / 9.0;
}

// Marches the view ray down through the height field in layers (more of
// them when the view is grazing) and returns the texture coordinate where it
// first meets the surface: the layer that crosses the surface brackets the
// hit, and secant steps close in on it, so few layers still give smooth tile
// edges. The mip level comes from the caller: the loop's exit differs between
// pixels, so implicit derivatives are not available inside it. A whole level
// makes every step one bilinear fetch rather than a blend of two levels.
vec2 parallaxOcclusion(vec3 toEyeTangent, float lod, float depthScale)
{
    float facing = abs(toEyeTangent.z);
    // Where the relief fades out, fewer layers keep the same step across the
    // texture, so the faded relief looks as smooth for less work.
    float fullLayers = mix(float(maxLayers), float(minLayers), facing);
    int layers = max(2, int(ceil(fullLayers * depthScale / parallaxStr)));
    float layerDepth = 1.0 / float(layers);
    // Capping the slope keeps the offset short near the horizon, where a long
    // smear would show more than the lost depth.
    vec2 uvStep = toEyeTangent.xy / max(facing, 0.25) * depthScale * layerDepth;

    vec2 current = uv;
    float rayDepth = 0.0;
    float gap = 1.0 - textureLod(texture_height1, current, lod).r; // surface depth below the ray
    float previousGap = gap;
    for (int i = 0; i < layers && gap > 0.0; ++i) {
        previousGap = gap;
        current -= uvStep;
        rayDepth += layerDepth;
        gap = 1.0 - textureLod(texture_height1, current, lod).r - rayDepth;
    }
    if (gap >= 0.0 || previousGap <= 0.0)
        return current; // the ray met nothing, or met the surface at its entry

    // The hit lies between a point above the surface and one below it.
    vec3 above = vec3(current + uvStep, previousGap);
    vec3 below = vec3(current, gap);
    float aboveDepth = rayDepth - layerDepth;
    float belowDepth = rayDepth;
    for (int i = 0; i < secantSteps; ++i) {
        float t = above.z / (above.z - below.z);
        vec2 middleUv = mix(above.xy, below.xy, t);
        float middleDepth = mix(aboveDepth, belowDepth, t);
        vec3 middle = vec3(middleUv, 1.0 - textureLod(texture_height1, middleUv, lod).r - middleDepth);
        if (middle.z > 0.0) {
            above = middle;
            aboveDepth = middleDepth;
        } else {
            below = middle;
            belowDepth = middleDepth;
        }
    }
    return mix(above.xy, below.xy, above.z / (above.z - below.z));
}

// The mip level a texture read at these texel coordinates would take: the
// longer of the pixel's two screen steps across the texture, in texels, as
// a power of two (what textureQueryLod gives, which GLSL ES lacks).
float mipLevel(vec2 texel)
{
    vec2 acrossX = dFdx(texel);
    vec2 acrossY = dFdy(texel);
    return max(0.5 * log2(max(dot(acrossX, acrossX), dot(acrossY, acrossY))), 0.0);
}

vec3 blinnPhong(vec3 albedo, vec3 n, vec3 toLight, vec3 toEye, vec3 radiance)
{
    float cosIncidence = dot(n, toLight);
    vec3 halfway = normalize(toLight + toEye);
    float highlight = specularStrength * specularFalloff(max(dot(n, halfway), 0.0));
    return radiance * (albedo * max(cosIncidence, 0.0) + highlight * step(0.0, cosIncidence));
}

void main()
{
    vec3 toEyeFull = viewPos - worldPos;
    float distanceToEye = length(toEyeFull);
    vec3 toEye = toEyeFull / distanceToEye;
    float fog = smoothstep(fogStart, fogEnd, distanceToEye);
    // Taken before any pixel leaves early, while all of them still run. The
    // floor's three images share one size, so one mip level serves them all.
    float textureLevel = mipLevel(uv * vec2(textureSize(texture_height1, 0)));

    float ndcDepth = gl_FragCoord.z * 2.0 - 1.0;
    float eyeDepth = 2.0 * nearPlane * farPlane / (farPlane + nearPlane - ndcDepth * (farPlane - nearPlane));
    linearDepth = vec3(eyeDepth / farPlane);

    // Fully fogged floor needs no texture work (much of the screen far away).
    if (fog >= 1.0) {
        sceneColor = fogColor;
        brightColor = fogColor;
        return;
    }

    float relief = 1.0 - smoothstep(reliefFadeStart, reliefFadeEnd, distanceToEye);
    vec2 surfaceUv = relief > 0.0 ? parallaxOcclusion(normalize(toEyeTangent), round(textureLevel), parallaxStr * relief)
                                  : uv;

    vec3 albedo = pow(textureLod(texture_diffuse1, surfaceUv, textureLevel).rgb, vec3(2.2)); // sRGB texels
    vec3 tangentNormal = textureLod(texture_normal1, surfaceUv, textureLevel).rgb * 2.0 - 1.0;
    vec3 n = normalize(tangentToWorld * tangentNormal);
    vec3 flatNormal = tangentToWorld[2];

    vec3 color = albedo * mix(groundAmbient, skyAmbient, n.y * 0.5 + 0.5);

    // The light matrix's depth row points along the sun's rays: this program's
    // lightPos is the lamp, so the sun's direction is read from there.
    vec3 toSun = -normalize(vec3(shadowMapLight[0][2], shadowMapLight[1][2], shadowMapLight[2][2]));
    float visibility = shadowVisibility(shadowCoord);
    color += visibility * blinnPhong(albedo, n, toSun, toEye, lightColor * sunIntensity);

    vec3 toLamp = lightPos - worldPos;
    float lampDistance2 = dot(toLamp, toLamp);
    vec3 lampRadiance = lightColor * lampIntensity / (1.0 + lampFalloff * lampDistance2);
    // The lamp casts no shadow map; the flat normal keeps it off the back of the floor.
    color += step(0.0, dot(flatNormal, toLamp))
           * blinnPhong(albedo, n, normalize(toLamp), toEye, lampRadiance);

    color = mix(color, fogColor, fog);
    sceneColor = color;

    // Only the excess over the threshold glows, so the bloom fades in smoothly.
    // It sits on top of the fog colour, which fills this target wherever
    // nothing is drawn: the composite removes that one constant level.
    float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
    brightColor = fogColor + color * (max(luminance - bloomThreshold, 0.0) / max(luminance, 1e-4));
}
