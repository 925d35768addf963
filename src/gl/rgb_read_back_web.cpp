/*
 * Reads RGBA into a temporary buffer, then copies three channels of each pixel into rows padded to
 * the caller's pack alignment.
 */
#include "gl/rgb_read_back.h"

#include <vector>

void readRgbPixels(GLsizei width, GLsizei height, void* destination)
{
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    // RGBA rows are multiples of 4 bytes, so this alignment leaves no padding in the temporary
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    const size_t alignment = size_t(packAlignment);
    // Rounds up to the alignment: width 5 at alignment 4 gives (15 + 3) / 4 * 4 = 16 bytes.
    const size_t rowBytes = (size_t(width) * 3 + alignment - 1) / alignment * alignment;
    auto* rows = static_cast<unsigned char*>(destination);
    for (size_t row = 0; row < size_t(height); ++row)
        for (size_t column = 0; column < size_t(width); ++column)
            for (size_t channel = 0; channel < 3; ++channel)
                rows[row * rowBytes + column * 3 + channel] = rgba[(row * size_t(width) + column) * 4 + channel];
}
