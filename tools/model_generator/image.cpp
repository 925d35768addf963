/*
 * Stores colours as tightly packed bytes, row by row, and hands that buffer unchanged to the PNG
 * writer.
 */
#include "image.h"

#include <cmath>
#include <iostream>

#include <stb_image_write.h>

namespace {

unsigned char toByte(float value)
{
    // Clamping comes first because a larger value would wrap in the cast; 0.5 becomes 127.5 and
    // rounds to 128.
    return (unsigned char)std::lround(glm::clamp(value, 0.0f, 1.0f) * 255.0f);
}

} // namespace

Image::Image(int width_, int height_, int channels_)
    : width(width_), height(height_), channels(channels_), pixels(size_t(width_ * height_ * channels_), 0)
{
}

void Image::setRgb(int x, int y, glm::vec3 colour)
{
    // Needs three channels and a position inside the image; neither is checked.
    unsigned char* pixel = &pixels[size_t((y * width + x) * channels)];
    for (int c = 0; c < 3; ++c)
        pixel[c] = toByte(colour[c]);
}

void Image::setGrey(int x, int y, float value)
{
    pixels[size_t((y * width + x) * channels)] = toByte(value);
}

bool writePng(const std::string& path, const Image& image)
{
    if (stbi_write_png(path.c_str(), image.width, image.height, image.channels, image.pixels.data(),
                       image.width * image.channels) == 0) {
        std::cout << "Cannot write " << path << std::endl;
        return false;
    }
    return true;
}
