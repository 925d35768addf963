#version 430 core
// Floor of the scene pass: the scene's geometry placed exactly as the scene
// programs place it, with nothing passed on to the fragment stage.

layout(location = 0) in vec3 position;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;

void main()
{
    gl_Position = projection * view * model * vec4(position, 1.0);
}
