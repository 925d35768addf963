#version 430 core
// Shadow pass: a model vertex into the light's clip space.

layout(location = 0) in vec3 position;

uniform mat4 viewProjection; // the light's projection x view
uniform mat4 model;

void main()
{
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
