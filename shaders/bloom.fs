#version 430 core
// One pass of a separable blur along the direction the vertex stage chose.
//
// Three bilinear fetches make a five-texel box filter: the centre texel with
// weight 0.2 and, on each side, one fetch weighing the two neighbours at
// 0.2 each. Five passes per axis compound the box into a near-Gaussian of
// sigma sqrt(5 * 2) ~ 3.2 texels that reaches 10 texels out.

layout(location = 0) in vec2 centreTap;
layout(location = 1) in vec2 forwardTap;
layout(location = 2) in vec2 backwardTap;

layout(location = 0) out vec4 blurred;

uniform sampler2D scene;

void main()
{
    vec3 sum = 0.2 * texture(scene, centreTap).rgb
             + 0.4 * texture(scene, forwardTap).rgb
             + 0.4 * texture(scene, backwardTap).rgb;
    blurred = vec4(sum, 1.0);
}
