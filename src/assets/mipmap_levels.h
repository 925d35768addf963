#pragma once

#include <vector>

// Mipmap levels made on the CPU, as Mesa's llvmpipe makes them for
// glGenerateMipmap: llvmpipe compiles a shader for that the first time for
// each texture format, a tenth of a second at start-up, where these levels
// take a millisecond and come out byte for byte the same.

// Whether the levels below halve every side exactly, down to 1 x 1: sides
// that are powers of two. Other sizes filter unevenly, and are left to the GL.
bool halvesExactly(int width, int height);

// The level below an image of `channels` bytes a texel, rows tightly packed:
// each texel the mean of the 2 x 2 it covers, taken across and then down,
// each step rounding halves up. A side of 1 stays 1 and the texel is the mean
// of the 2 it covers.
std::vector<unsigned char> halvedLevel(const std::vector<unsigned char>& pixels, int width, int height,
                                       int channels);
