// Comments and blank lines before the version directive, which GLSL
// passes over and GLSL ES 3.00 wants on the first line.

/* A block comment
   over two lines. */
#version 430 core
layout(location = 0) in vec3 position;
out vec2 uv;

void main()
{
    uv = position.xy;
    gl_Position = vec4(position, 1.0);
}
