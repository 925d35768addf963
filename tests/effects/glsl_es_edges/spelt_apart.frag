#version 430 /* a comment inside the directive,
over two lines */ core
in vec2 uv;
layout(location = 0) out vec4 color;

void main()
{
    color = vec4(uv, 0.0, 1.0);
}
