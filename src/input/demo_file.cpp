#include "input/demo_file.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens the temporary file for writing, truncating one left by an earlier
// failed save. A symbolic link in its place is refused rather than followed,
// so the save cannot write through it into some other file.
std::FILE* openTemporary(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, "w");
    if (file == nullptr)
        close(fd);
    return file;
}

bool writeLines(std::FILE* file, const std::vector<DemoFrame>& frames)
{
    for (const DemoFrame& frame : frames)
        if (std::fprintf(file, "%s\n", frame.toString().c_str()) < 0)
            return false;
    // On disk before the rename, so a crash cannot leave an empty demo behind.
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

} // namespace

bool saveDemo(const std::vector<DemoFrame>& frames, const std::string& fileName)
{
    const std::string temporary = fileName + ".tmp";
    std::FILE* file = openTemporary(temporary);
    bool saved = false;
    if (file != nullptr) {
        const bool written = writeLines(file, frames);
        const bool closed = std::fclose(file) == 0;
        saved = written && closed && std::rename(temporary.c_str(), fileName.c_str()) == 0;
        if (!saved)
            unlink(temporary.c_str()); // unlink, unlike remove, never takes a directory
    }
    if (!saved)
        std::fprintf(stderr, "Couldn't open demo file to write\n");
    return saved;
}

std::FILE* openDemoToRead(const std::string& fileName)
{
    std::FILE* file = std::fopen(fileName.c_str(), "r");
    struct stat status;
    if (file != nullptr && (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

std::vector<DemoFrame> readDemo(std::FILE* file, const std::string& fileName)
{
    std::vector<DemoFrame> frames;
    char* buffer = nullptr;
    size_t capacity = 0;
    ssize_t length = 0;
    for (long lineNumber = 1; (length = getline(&buffer, &capacity, file)) >= 0; ++lineNumber) {
        std::optional<DemoFrame> frame = DemoFrame::parse(std::string(buffer, size_t(length)));
        if (frame)
            frames.push_back(std::move(*frame));
        else
            std::fprintf(stderr, "Skipping line %ld of %s: not a demo sample\n", lineNumber, fileName.c_str());
    }
    std::free(buffer);
    return frames;
}
