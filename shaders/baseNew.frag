#version 430 core
// Crates and chair: a textured surface under the shadow-casting light, with
// hemisphere ambient, Blinn-Phong specular, filtered shadows and distance fog.
// Output 0 is linear HDR colour; tone mapping happens in the composite.

in vec3 worldPos;
in vec3 worldNormal;
in vec2 uv;
in vec3 shadowCoord;  // texels (xy), biased depth (z)

layout(location = 0) out vec3 sceneColor;
layout(location = 1) out vec3 brightColor;
layout(location = 2) out vec3 linearDepth;

uniform sampler2D texture_diffuse1;
uniform sampler2D shadowMap1;
uniform vec3 lightPos;
uniform vec3 lightColor;
uniform vec3 viewPos;
uniform vec3 fogColor;
uniform float fogStart;
uniform float fogEnd;
uniform float nearPlane;
uniform float farPlane;

// lightColor is a dim tint; this makes it bright enough that highlights pass
// the bloom threshold.
const float sunIntensity = 3.0;
const float specularStrength = 4.0;
// Each face's texture spans 0..1; within this band of its border the surface
// rounds over to the next face, so the edges catch the sun.
const float edgeBand = 0.03;
const vec3 skyAmbient = vec3(0.30, 0.31, 0.35);
const vec3 groundAmbient = vec3(0.12, 0.10, 0.09);
const float bloomThreshold = 0.5;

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

// Fraction of light reaching the fragment, 0..1. A 3x3 tent of bilinear
// depth comparisons over the 4x4 texels around it.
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

// The normal of a box face rounded off at its borders: within the edge band
// it turns towards the nearest border, reaching 90 degrees at the edge itself.
// The directions of +u and +v across the face come from screen derivatives.
vec3 roundedEdgeNormal(vec3 n)
{
    vec3 dpx = dFdx(worldPos), dpy = dFdy(worldPos);
    vec2 dux = dFdx(uv), duy = dFdy(uv);
    float det = dux.x * duy.y - dux.y * duy.x;
    if (abs(det) < 1e-12)
        return n;
    vec3 alongU = (dpx * duy.y - dpy * dux.y) / det;
    vec3 alongV = (dpy * dux.x - dpx * duy.x) / det;

    vec2 inFace = fract(uv);
    vec4 distances = vec4(inFace, 1.0 - inFace);      // to the borders at u = 0, v = 0, u = 1, v = 1
    float nearest = min(min(distances.x, distances.y), min(distances.z, distances.w));
    if (nearest >= edgeBand)
        return n;
    vec3 outward = nearest == distances.x ? -alongU
                 : nearest == distances.y ? -alongV
                 : nearest == distances.z ? alongU : alongV;
    outward = normalize(outward - dot(outward, n) * n);
    float angle = (1.0 - nearest / edgeBand) * 1.5707963;
    return cos(angle) * n + sin(angle) * outward;
}

void main()
{
    vec3 albedo = pow(texture(texture_diffuse1, uv).rgb, vec3(2.2)); // sRGB texels
    vec3 n = roundedEdgeNormal(normalize(worldNormal));
    vec3 toEye = normalize(viewPos - worldPos);
    // The shadow light is a sun aimed at the world origin, so its rays run
    // parallel to lightPos; this keeps shading in step with its orthographic map.
    vec3 toSun = normalize(lightPos);

    vec3 ambient = albedo * mix(groundAmbient, skyAmbient, n.y * 0.5 + 0.5);

    float cosIncidence = dot(n, toSun);
    vec3 sun = lightColor * sunIntensity;
    vec3 diffuse = albedo * sun * max(cosIncidence, 0.0);
    vec3 halfway = normalize(toSun + toEye);
    vec3 specular = sun * specularStrength * specularFalloff(max(dot(n, halfway), 0.0))
                  * step(0.0, cosIncidence);
    // Faces turned from the sun get none of its light: no need to look for shadow.
    float visibility = cosIncidence > 0.0 ? shadowVisibility(shadowCoord) : 0.0;

    vec3 color = ambient + visibility * (diffuse + specular);

    float distanceToEye = length(viewPos - worldPos);
    color = mix(color, fogColor, smoothstep(fogStart, fogEnd, distanceToEye));
    sceneColor = color;

    // Only the excess over the threshold glows, so the bloom fades in smoothly.
    // It sits on top of the fog colour, which fills this target wherever
    // nothing is drawn: the composite removes that one constant level.
    float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
    brightColor = fogColor + color * (max(luminance - bloomThreshold, 0.0) / max(luminance, 1e-4));

    float ndcDepth = gl_FragCoord.z * 2.0 - 1.0;
    float eyeDepth = 2.0 * nearPlane * farPlane / (farPlane + nearPlane - ndcDepth * (farPlane - nearPlane));
    linearDepth = vec3(eyeDepth / farPlane);
}
