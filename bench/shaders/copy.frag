#version 430 core
// Floor of the full-screen passes: one texel read, written unchanged.

in vec2 uv;

layout(location = 0) out vec4 color;

uniform sampler2D source;

void main()
{
    color = vec4(texture(source, uv).rgb, 1.0);
}
