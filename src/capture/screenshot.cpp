/*
 * Puts PNG pictures into files, encoding each in memory first so that a failed encoding never
 * creates or empties a file. Results travel as errno values, 0 for success, from writeWhole up to
 * the caller or to reportScreenshot.
 */
#include "capture/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

int writeWhole(const std::string& path, const std::vector<unsigned char>& bytes, bool mustBeNew)
{
    // O_EXCL makes the existence check and the creation one step, so a file that appears in
    // between is not overwritten.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (mustBeNew ? O_EXCL : O_TRUNC), 0644);
    if (file < 0)
        return errno;
    size_t written = 0;
    // write may take fewer bytes than asked, so each round continues after those already written.
    while (written < bytes.size()) {
        const ssize_t count = write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // Kept before close and unlink, which may change errno. A count of 0 sets no errno,
            // hence EIO.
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
    // close can still report a write that failed late.
    return close(file) == 0 ? 0 : errno;
}

} // namespace

int writePicturePng(const std::string& path, const PictureSource& source, bool mustBeNew)
{
    const std::vector<unsigned char> png = picturePng(source);
    return png.empty() ? EINVAL : writeWhole(path, png, mustBeNew);
}

void saveNumberedScreenshot(const PictureSource& source)
{
    const std::vector<unsigned char> png = picturePng(source);
    // Several presses within a second share a time stamp; a number tells them apart.
    const std::time_t now = std::time(nullptr);
    std::string name = screenshotName(now);
    int error = png.empty() ? EINVAL : writeWhole(name, png, /*mustBeNew=*/true);
    // Only a taken name leads to another try; a full disk, for example, ends the loop at once.
    // After "-1000" the EEXIST itself is reported.
    for (int number = 2; error == EEXIST && number <= 1000; ++number) {
        name = screenshotName(now, number);
        error = writeWhole(name, png, /*mustBeNew=*/true);
    }
    std::error_code ignored;
    // This overload reports failure through the error code and an empty path, in which case the
    // bare name is printed.
    const std::filesystem::path where = std::filesystem::absolute(name, ignored);
    reportScreenshot(where.empty() ? name : where.string(), error);
}

bool canWriteFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code failed;
    const fs::path file(path);
    // A bare name such as "shot.png" has no parent, so the working directory is checked.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (fs::is_directory(file, failed))
        return false;
    if (fs::exists(file, failed))
        return access(path.c_str(), W_OK) == 0;
    // Making a new file needs write and search permission on the folder, not just its existence.
    return fs::is_directory(folder, failed) && access(folder.c_str(), W_OK | X_OK) == 0;
}

void reportScreenshot(const std::string& path, int error)
{
    if (error == 0)
        std::fprintf(stderr, "Saved the picture to %s\n", path.c_str());
    else
        std::fprintf(stderr, "Couldn't save the picture to %s: %s\n", path.c_str(), std::strerror(error));
}
