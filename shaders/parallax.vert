#version 430 core
// The floor: world position, texture coordinate and view direction for the
// relief march and normal mapping in parallax.frag, and the fragment's place
// in the shadow map. Everything that is the same across the flat floor, or
// linear over it, is worked out here once per vertex.

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 bitangent;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;
uniform mat4 normalMat;
uniform mat4 shadowMapLight;
uniform sampler2D shadowMap1;
uniform vec3 viewPos;

out vec3 worldPos;
out vec2 uv;
// Shadow-map position in texels (xy) and the depth to compare, bias included (z).
out vec3 shadowCoord;
// From the surface to the eye in tangent space, not normalised: it is linear
// over the surface, so it interpolates exactly.
out vec3 toEyeTangent;
// Columns: tangent (+u), bitangent (+v), normal, in world space. The floor is
// one flat quad, so the frame is the same at every vertex.
flat out mat3 tangentToWorld;

// Where the surface lies in the shadow map, with the slope-scaled bias for
// the orthographic light: the depth a surface tilted from the sun gains across
// the filter's reach (two texels), plus a little for rounding.
vec3 shadowMapCoord(vec4 world, vec3 surfaceNormal)
{
    vec4 clipPos = shadowMapLight * world;
    vec3 p = clipPos.xyz / clipPos.w * 0.5 + 0.5;
    vec2 size = vec2(textureSize(shadowMap1, 0));
    // Texel size and depth range, read off the light matrix; its depth row
    // points along the sun's rays.
    vec3 depthRow = vec3(shadowMapLight[0][2], shadowMapLight[1][2], shadowMapLight[2][2]);
    float texelWorld = 2.0 / (size.x * length(vec3(shadowMapLight[0][0], shadowMapLight[1][0], shadowMapLight[2][0])));
    float depthPerWorld = 0.5 * length(depthRow);
    float c = clamp(dot(surfaceNormal, -normalize(depthRow)), 0.1, 1.0);
    float tanIncidence = sqrt(1.0 - c * c) / c;
    return vec3(p.xy * size, p.z - (2.0 * texelWorld * depthPerWorld * tanIncidence + 0.0005));
}

void main()
{
    vec4 world = model * vec4(position, 1.0);
    worldPos = world.xyz;
    uv = texCoord;
    // Tangents lie in the surface and follow the model matrix; the normal
    // needs the inverse transpose to stay perpendicular under uneven scaling.
    tangentToWorld = mat3(normalize(mat3(model) * tangent),
                          normalize(mat3(model) * bitangent),
                          normalize(mat3(normalMat) * normal));
    toEyeTangent = transpose(tangentToWorld) * (viewPos - worldPos);
    shadowCoord = shadowMapCoord(world, tangentToWorld[2]);
    gl_Position = projection * view * world;
}
