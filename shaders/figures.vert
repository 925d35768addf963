#version 430 core
// The figures panel: its box and letters come in framebuffer pixels counted
// from the top-left corner, as text is laid out, and go to clip space here.

layout(location = 0) in vec2 pixel;

uniform vec2 framebufferSize; // in pixels

void main()
{
    vec2 clip = pixel / framebufferSize * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0); // pixel rows grow downwards
}
