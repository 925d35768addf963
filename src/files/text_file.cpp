#include "files/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> readTextFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::nullopt;
    struct stat status;
    std::string text;
    bool read = fstat(fileno(file), &status) == 0;
    if (read && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        read = false;
    }
    char buffer[8192];
    for (size_t length = 0; read && (length = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, length);
    read = read && std::ferror(file) == 0;
    const int reason = errno;
    std::fclose(file);
    if (!read) {
        errno = reason;
        return std::nullopt;
    }
    return text;
}

namespace {

// The system's words for why the last call failed.
std::string lastFailure()
{
    return std::strerror(errno);
}

// Truncates a temporary file left by an earlier failed save.
int openTemporary(const std::string& path)
{
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Gives why not all of it is on the disk, or nothing.
std::string writeAll(int fd, const std::string& text)
{
    for (size_t written = 0; written < text.size();) {
        const ssize_t length = write(fd, text.data() + written, text.size() - written);
        if (length < 0)
            return lastFailure();
        if (length == 0)
            return "nothing more could be written";
        written += size_t(length);
    }
    // On the disk before the rename, so a crash cannot leave an empty file behind.
    return fsync(fd) == 0 ? std::string() : lastFailure();
}

} // namespace

std::string writeTextFileAtomically(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".tmp";
    const int fd = openTemporary(temporary);
    if (fd < 0)
        return lastFailure();
    std::string failure = writeAll(fd, text);
    if (close(fd) != 0 && failure.empty())
        failure = lastFailure();
    if (failure.empty() && std::rename(temporary.c_str(), path.c_str()) != 0)
        failure = lastFailure();
    if (!failure.empty())
        unlink(temporary.c_str()); // unlink, unlike remove, never takes a directory
    return failure;
}
