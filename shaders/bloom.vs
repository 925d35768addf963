#version 430 core
// Full-screen quad for one blur pass. The two tap coordinates are computed
// here and interpolated, which is cheaper on a software rasteriser than
// offsetting them in every fragment.

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoord;

out vec2 forwardTap;
out vec2 backwardTap;

uniform vec2 inverseTexSize; // one texel in texture coordinates
uniform bool blurX;

void main()
{
    vec2 texel = blurX ? vec2(inverseTexSize.x, 0.0) : vec2(0.0, inverseTexSize.y);
    // 1.5 texels out lies on the border between the first and the second
    // neighbour, so the linear filter returns the mean of the two.
    forwardTap = texCoord + 1.5 * texel;
    backwardTap = texCoord - 1.5 * texel;
    gl_Position = vec4(position, 1.0);
}
