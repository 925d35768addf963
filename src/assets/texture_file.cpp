#include "assets/texture_file.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include <stb_image.h>

#include "assets/jpeg_check.h"
#include "assets/mipmap_levels.h"
#include "gl/object_label.h"

namespace {

// How the texture keeps a decoded image's bytes, and how they come.
struct TextureFormat {
    GLint internalFormat = 0; // 0: no format has that many channels
    GLenum pixelFormat = 0;
};

// Eight bits a channel, the channels the file has.
TextureFormat formatFor(int channels)
{
    switch (channels) {
    case 1: return {GL_R8, GL_RED};
    case 2: return {GL_RG8, GL_RG};
    case 3: return {GL_RGB8, GL_RGB};
    case 4: return {GL_RGBA8, GL_RGBA};
    default: return {};
    }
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

// Every level below the first, down to 1 x 1, onto the bound texture.
void uploadMipmapLevels(TextureFormat format, const unsigned char* pixels, int width, int height, int channels)
{
    std::vector<unsigned char> level(pixels, pixels + size_t(width) * size_t(height) * size_t(channels));
    for (GLint index = 1; width > 1 || height > 1; ++index) {
        level = halvedLevel(level, width, height, channels);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, index, format.internalFormat, width, height, 0, format.pixelFormat,
                     GL_UNSIGNED_BYTE, level.data());
    }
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
    unsigned char* pixels = isUnsafeJpeg(fullPath) || exceedsTextureSize(fullPath)
                                ? nullptr
                                : stbi_load(fullPath.c_str(), &width, &height, &channels, 0);
    const TextureFormat format = formatFor(channels);
    if (pixels != nullptr && format.internalFormat != 0) {
        glBindTexture(GL_TEXTURE_2D, name);
        // Decoded rows are tightly packed; the default alignment of 4 would
        // shear rows whose length is not a multiple of 4 and read past the end.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, format.internalFormat, width, height, 0, format.pixelFormat, GL_UNSIGNED_BYTE,
                     pixels);
        if (halvesExactly(width, height))
            uploadMipmapLevels(format, pixels, width, height, channels);
        else
            glGenerateMipmap(GL_TEXTURE_2D);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        labelObject(GlObject::Texture, name, fullPath);
    } else {
        std::cout << "Texture failed to load " << fullPath << std::endl;
    }
    stbi_image_free(pixels);
    return name;
}
