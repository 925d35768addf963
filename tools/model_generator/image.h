#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

// An 8-bit image with 1 or 3 channels, top row first.
struct Image {
    Image(int width_, int height_, int channels_);

    // Channel values are clamped to 0..1 and rounded to the nearest step.
    void setRgb(int x, int y, glm::vec3 colour);
    void setGrey(int x, int y, float value);

    int width;
    int height;
    int channels;
    std::vector<unsigned char> pixels;
};

// Writes a PNG; false (after one console line) when the file cannot be written.
bool writePng(const std::string& path, const Image& image);
