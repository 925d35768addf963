/*
 * Reads a framebuffer's picture as tightly packed RGB, encodes it as PNG in memory and makes
 * time-stamped file names. picturePng goes through readPicture to readPictureRows, which can also
 * be called alone to fill a pixel pack buffer.
 */
#include "capture/picture.h"

#include <stb_image_write.h>

#include "gl/rgb_read_back.h"

namespace {

void appendBytes(void* context, void* data, int size)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

} // namespace

void readPictureRows(const PictureSource& source, void* destination)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // The default alignment of 4 would pad rows: at width 5 a row has 15 bytes but would take 16,
    // overrunning a buffer sized without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    readRgbPixels(source.width, source.height, destination);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

std::vector<unsigned char> readPicture(const PictureSource& source)
{
    std::vector<unsigned char> rows(size_t(source.width) * 3 * size_t(source.height));
    readPictureRows(source, rows.data());
    return rows;
}

std::vector<unsigned char> picturePng(const PictureSource& source)
{
    std::vector<unsigned char> png;
    // Checked before the read, as a negative size would turn into a huge size_t.
    if (source.width <= 0 || source.height <= 0)
        return png;
    const std::vector<unsigned char> pixels = readPicture(source);
    if (stbi_write_png_to_func(appendBytes, &png, source.width, source.height, 3, pixels.data(), source.width * 3) ==
        0)
        png.clear();
    return png;
}

std::string screenshotName(std::time_t when, int number)
{
    return timeStampedName(when, ".png", number);
}

std::string timeStampedName(std::time_t when, const std::string& extension, int number)
{
    std::tm local{};
    localtime_r(&when, &local);
    char stem[64];
    std::strftime(stem, sizeof stem, "zidevev-%Y%m%d-%H%M%S", &local);
    // Number 1 adds nothing; number 2 puts "-2" between the time and the extension.
    return std::string(stem) + (number > 1 ? "-" + std::to_string(number) : "") + extension;
}
