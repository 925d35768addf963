#version 430 core
// The floor: world-space position and tangent frame for parallax occlusion
// and normal mapping in parallax.frag, and the position in the shadow light's
// clip space.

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

layout(location = 0) out vec3 worldPos;
layout(location = 1) out vec2 uv;
layout(location = 2) out vec4 lightClipPos;
// Columns: tangent (+u), bitangent (+v), normal, in world space.
layout(location = 3) out mat3 tangentToWorld;

void main()
{
    vec4 world = model * vec4(position, 1.0);
    worldPos = world.xyz;
    uv = texCoord;
    lightClipPos = shadowMapLight * world;
    // Tangents lie in the surface and follow the model matrix; the normal
    // needs the inverse transpose to stay perpendicular under uneven scaling.
    tangentToWorld = mat3(normalize(mat3(model) * tangent),
                          normalize(mat3(model) * bitangent),
                          normalize(mat3(normalMat) * normal));
    gl_Position = projection * view * world;
}
