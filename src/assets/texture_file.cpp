#include "assets/texture_file.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <vector>

#include <stb_image.h>

namespace {

// The unsized format for a decoded channel count, or 0 when there is none.
GLenum formatFor(int channels)
{
    switch (channels) {
    case 1: return GL_RED;
    case 2: return GL_RG;
    case 3: return GL_RGB;
    case 4: return GL_RGBA;
    default: return 0;
    }
}

// Debian's stb_image (git 2022-09-08) writes past its Huffman tables when a
// JPEG's DHT segment declares more than 256 codes in one table: it fills the
// table's 257-entry size list and its 256 values without a bound. Such a file
// is refused before the decoder sees it. The decoder takes a file for a JPEG
// when it starts with FF, any further FF fill bytes, then D8; every "FF C4"
// in it is read as the decoder would read a DHT segment there (bytes past the
// end count as 0, as the decoder's reads give), so no placement of one can get past.
bool hasOversizedJpegHuffmanTable(const std::string& path)
{
    // Read with istream::read, which turns a read error (a directory, say)
    // into a failed stream; a streambuf iterator would throw it instead.
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        data.insert(data.end(), chunk, chunk + in.gcount());
    size_t start = 0;
    while (start < data.size() && data[start] == 0xFF)
        ++start;
    if (start == 0 || start == data.size() || data[start] != 0xD8)
        return false;
    const auto byteAt = [&data](size_t i) -> unsigned { return i < data.size() ? data[i] : 0u; };
    for (size_t marker = 0; marker + 1 < data.size(); ++marker) {
        if (data[marker] != 0xFF || data[marker + 1] != 0xC4)
            continue;
        long remaining = long(byteAt(marker + 2) << 8 | byteAt(marker + 3)) - 2;
        size_t at = marker + 4;
        while (remaining > 0) {
            const unsigned tableClassAndId = byteAt(at);
            if ((tableClassAndId >> 4) > 1 || (tableClassAndId & 15) > 3)
                break; // the decoder stops at this error itself
            unsigned codes = 0;
            for (size_t length = 1; length <= 16; ++length)
                codes += byteAt(at + length);
            if (codes > 256)
                return true;
            at += 17 + codes;
            remaining -= long(17 + codes);
        }
    }
    return false;
}

// An image wider or taller than the GL's largest texture could never be
// uploaded; it is refused from its header, before the decoder allocates its
// pixels (a GIF header of a few bytes can ask for gigabytes). A file whose
// header the decoder cannot read is left to the decoder to refuse.
bool exceedsTextureSize(const std::string& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info(path.c_str(), &width, &height, &channels) == 0)
        return false;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return width > largest || height > largest;
}

} // namespace

GLuint loadTextureFile(const char* file, const std::string& directory)
{
    const std::string fullPath = directory + "/" + file;

    GLuint name = 0;
    glGenTextures(1, &name);

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = hasOversizedJpegHuffmanTable(fullPath) || exceedsTextureSize(fullPath)
                                ? nullptr
                                : stbi_load(fullPath.c_str(), &width, &height, &channels, 0);
    const GLenum format = formatFor(channels);
    if (pixels != nullptr && format != 0) {
        glBindTexture(GL_TEXTURE_2D, name);
        // Decoded rows are tightly packed; the default alignment of 4 would
        // shear rows whose length is not a multiple of 4 and read past the end.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // 255 characters always fit the smallest label limit a driver may have.
        glObjectLabel(GL_TEXTURE, name, GLsizei(std::min<size_t>(fullPath.size(), 255)), fullPath.c_str());
    } else {
        std::cout << "Texture failed to load " << fullPath << std::endl;
    }
    stbi_image_free(pixels);
    return name;
}
