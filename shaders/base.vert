#version 430 core
// Crates and chair: world-space position and normal for the lighting in
// baseNew.frag, and the vertex's place in the shadow map.

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;
uniform mat4 normalMat;
uniform mat4 shadowMapLight;
uniform sampler2D shadowMap1;
uniform vec3 lightPos;

out vec3 worldPos;
out vec3 worldNormal;
out vec2 uv;
// Shadow-map position in texels (xy) and the depth to compare, bias included (z).
out vec3 shadowCoord;

// Where the surface lies in the shadow map, with the slope-scaled bias for
// the orthographic light: the depth a surface tilted from the sun gains across
// the filter's reach (two texels), plus a little for rounding. Texel size and
// depth range are read off the light matrix. Per vertex, as the faces are flat.
vec3 shadowMapCoord(vec4 world, vec3 surfaceNormal)
{
    vec4 clipPos = shadowMapLight * world;
    vec3 p = clipPos.xyz / clipPos.w * 0.5 + 0.5;
    vec2 size = vec2(textureSize(shadowMap1, 0));
    float texelWorld = 2.0 / (size.x * length(vec3(shadowMapLight[0][0], shadowMapLight[1][0], shadowMapLight[2][0])));
    float depthPerWorld = 0.5 * length(vec3(shadowMapLight[0][2], shadowMapLight[1][2], shadowMapLight[2][2]));
    float c = clamp(dot(surfaceNormal, normalize(lightPos)), 0.1, 1.0);
    float tanIncidence = sqrt(1.0 - c * c) / c;
    return vec3(p.xy * size, p.z - (2.0 * texelWorld * depthPerWorld * tanIncidence + 0.0005));
}

void main()
{
    vec4 world = model * vec4(position, 1.0);
    worldPos = world.xyz;
    worldNormal = mat3(normalMat) * normal;
    uv = texCoord;
    shadowCoord = shadowMapCoord(world, normalize(worldNormal));
    gl_Position = projection * view * world;
}
