/* A comment before the directive on its line. */ #version 430 core
in vec2 uv;
layout(location = 0) out vec4 color;

void main()
{
    color = vec4(uv, 0.0, 1.0);
}
