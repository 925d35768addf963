#include "capture/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include <stb_image_write.h>


namespace {

void appendBytes(void* context, void* data, int size)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

int writeWhole(const std::string& path, const std::vector<unsigned char>& bytes, bool mustBeNew)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (mustBeNew ? O_EXCL : O_TRUNC), 0644);
    if (file < 0)
        return errno;
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            const int error = count < 0 ? errno : EIO;
            close(file);
            // A new file that did not get its picture goes again; an old one
            // (perhaps no regular file at all) is left alone.
            if (mustBeNew)
                unlink(path.c_str());
            return error;
        }
        written += size_t(count);
    }
    return close(file) == 0 ? 0 : errno;
}

// zidevev-<date>-<time>, in local time.
std::string timeStampedStem()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stem[64];
    std::strftime(stem, sizeof stem, "zidevev-%Y%m%d-%H%M%S", &local);
    return stem;
}

// The picture as PNG bytes; empty when it has no pixels or the encoder fails.
std::vector<unsigned char> picturePng(const PictureSource& source)
{
    std::vector<unsigned char> png;
    if (source.width <= 0 || source.height <= 0)
        return png;
    const std::vector<unsigned char> pixels = readPicture(source);
    if (stbi_write_png_to_func(appendBytes, &png, source.width, source.height, 3, pixels.data(), source.width * 3) ==
        0)
        png.clear();
    return png;
}

} // namespace

void readPictureRows(const PictureSource& source, void* destination)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, source.width, source.height, GL_RGB, GL_UNSIGNED_BYTE, destination);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

std::vector<unsigned char> readPicture(const PictureSource& source)
{
    std::vector<unsigned char> rows(size_t(source.width) * 3 * size_t(source.height));
    readPictureRows(source, rows.data());
    return rows;
}

int writePicturePng(const std::string& path, const PictureSource& source, bool mustBeNew)
{
    const std::vector<unsigned char> png = picturePng(source);
    return png.empty() ? EINVAL : writeWhole(path, png, mustBeNew);
}

void saveNumberedScreenshot(const PictureSource& source)
{
    const std::vector<unsigned char> png = picturePng(source);
    // Several presses within a second share a time stamp; a counter tells them apart.
    const std::string stem = timeStampedStem();
    std::string name = stem + ".png";
    int error = png.empty() ? EINVAL : writeWhole(name, png, /*mustBeNew=*/true);
    for (int count = 2; error == EEXIST && count <= 1000; ++count) {
        name = stem + "-" + std::to_string(count) + ".png";
        error = writeWhole(name, png, /*mustBeNew=*/true);
    }
    std::error_code ignored;
    const std::filesystem::path where = std::filesystem::absolute(name, ignored);
    reportScreenshot(where.empty() ? name : where.string(), error);
}

bool canWriteFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code failed;
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (fs::is_directory(file, failed))
        return false;
    if (fs::exists(file, failed))
        return access(path.c_str(), W_OK) == 0;
    return fs::is_directory(folder, failed) && access(folder.c_str(), W_OK | X_OK) == 0;
}

void reportScreenshot(const std::string& path, int error)
{
    if (error == 0)
        std::fprintf(stderr, "Saved the picture to %s\n", path.c_str());
    else
        std::fprintf(stderr, "Couldn't save the picture to %s: %s\n", path.c_str(), std::strerror(error));
}
