// loadTextureFile on arbitrary bytes written to an image file, with a real
// (hidden) GL context. The texture is deleted after each input so that the
// driver's memory stays flat over the run.
#include <cstdint>
#include <string>

#include <stb_image.h>

#include "assets/texture_file.h"
#include "fuzz_support.h"

namespace {

// Images that the loader would take, of more pixels than this, are left out:
// a header of a few bytes may ask for up to the GL's largest texture (16384 x
// 16384 here), and decoding, uploading and mipmapping that takes up to half a
// minute and gigabytes, for no new code. Images beyond the largest texture
// still go in, since the loader refuses them from their header.
constexpr unsigned long pixelBudget = 1ul << 22;

bool slowToLoad(unsigned long width, unsigned long height)
{
    static const unsigned long largest = [] {
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        return (unsigned long)size;
    }();
    return width <= largest && height <= largest && width * height > pixelBudget;
}

unsigned readBigEndian16(const std::uint8_t* at) { return unsigned(at[0]) << 8 | at[1]; }

bool tooLargeToFuzzQuickly(const std::uint8_t* data, std::size_t size)
{
    // A JPEG as the decoder tells one: FF, any further FF fill bytes, then D8.
    std::size_t start = 0;
    while (start < size && data[start] == 0xFF)
        ++start;
    if (start > 0 && start < size && data[start] == 0xD8) {
        // stbi_info would parse the JPEG's Huffman tables before the loader's
        // guard against their overflow could refuse them: every frame header
        // (SOF0, SOF1, SOF2, the ones the decoder takes) is read here instead.
        for (std::size_t i = 0; i + 9 <= size; ++i)
            if (data[i] == 0xFF && data[i + 1] >= 0xC0 && data[i + 1] <= 0xC2 &&
                slowToLoad(readBigEndian16(data + i + 7), readBigEndian16(data + i + 5)))
                return true;
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    return stbi_info_from_memory(data, int(size), &width, &height, &channels) != 0 &&
           slowToLoad((unsigned long)width, (unsigned long)height);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensureGlContext();
    if (tooLargeToFuzzQuickly(data, size))
        return -1; // not added to the corpus
    writeFile(scratchDir() + "/image", data, size);
    const GLuint name = loadTextureFile("image", scratchDir());
    FUZZ_CHECK(name != 0);
    glDeleteTextures(1, &name);
    return 0;
}
