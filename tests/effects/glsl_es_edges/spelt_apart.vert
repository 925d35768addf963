  #  version  430 // the profile left to its default, core
layout(location = 0) in vec3 position;
out vec2 uv;

void main()
{
    uv = position.xy;
    gl_Position = vec4(position, 1.0);
}
