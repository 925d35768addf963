#version 430 core
// Floor of the scene pass: the same three targets written with constants.

layout(location = 0) out vec3 sceneColor;
layout(location = 1) out vec3 brightColor;
layout(location = 2) out vec3 linearDepth;

void main()
{
    sceneColor = vec3(0.5);
    brightColor = vec3(0.0);
    linearDepth = vec3(0.1);
}
