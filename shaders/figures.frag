#version 430 core
// One flat colour per draw: the dark translucent box, then the letters, which
// blending lays over the finished frame.

layout(location = 0) out vec4 fragColor;

uniform vec3 color;
uniform float opacity;

void main()
{
    fragColor = vec4(color, opacity);
}
