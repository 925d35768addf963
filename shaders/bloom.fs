#version 430 core
// One pass of a separable blur along the direction the vertex stage chose.
//
// Two bilinear fetches, each the mean of two texels, give the kernel
// (1, 1, 0, 1, 1) / 4 over offsets -2..2. The centre texel is skipped: a
// third fetch would cost more than the whole pass budget allows on a software
// rasteriser, and the gap fills in as passes compound. Five passes per axis
// give a near-Gaussian glow of sigma sqrt(5 * 2.5) ~ 3.5 texels that reaches
// 10 texels out.

in vec2 forwardTap;
in vec2 backwardTap;

layout(location = 0) out vec4 blurred;

uniform sampler2D scene;

void main()
{
    vec3 sum = texture(scene, forwardTap).rgb + texture(scene, backwardTap).rgb;
    blurred = vec4(0.5 * sum, 1.0);
}
