#version 430 core
// A depth image as grey, for seeing what the frame is made of: the stored
// value times `scale`, from black (near) to white (far and beyond).

in vec2 uv;

layout(location = 0) out vec4 color;

uniform sampler2D image;
uniform float scale;

void main()
{
    color = vec4(vec3(clamp(texture(image, uv).r * scale, 0.0, 1.0)), 1.0);
}
