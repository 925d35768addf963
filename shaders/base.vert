#version 430 core
// Crates and chair: world-space position, normal and the position in the
// shadow light's clip space, for the lighting in baseNew.frag.

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;
uniform mat4 normalMat;
uniform mat4 shadowMapLight;

layout(location = 0) out vec3 worldPos;
layout(location = 1) out vec3 worldNormal;
layout(location = 2) out vec2 uv;
layout(location = 3) out vec4 lightClipPos;

void main()
{
    vec4 world = model * vec4(position, 1.0);
    worldPos = world.xyz;
    worldNormal = mat3(normalMat) * normal;
    uv = texCoord;
    lightClipPos = shadowMapLight * world;
    gl_Position = projection * view * world;
}
