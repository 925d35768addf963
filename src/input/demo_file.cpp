/*
 * Turns demo samples into text and back, one sample a line. Saving replaces the file only once the
 * new text is complete; loading takes two steps, openDemoToRead and then readDemo on the stream it
 * gave, which the caller closes.
 */
#include "input/demo_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "files/text_file.h"
#include "input/skipped_line.h"

bool saveDemo(const std::vector<DemoFrame>& frames, const std::string& fileName)
{
    std::string lines;
    for (const DemoFrame& frame : frames)
        lines += frame.toString() + "\n";
    const std::string failure = writeTextFileAtomically(fileName, lines);
    if (failure.empty())
        return true;
    // With an error_code, absolute reports failure without throwing; an empty path then falls back
    // to the name as given.
    std::error_code ignored;
    const std::filesystem::path where = std::filesystem::absolute(fileName, ignored);
    std::fprintf(stderr, "Couldn't open demo file to write: %s: %s\n",
                 where.empty() ? fileName.c_str() : where.c_str(), failure.c_str());
    return false;
}

std::FILE* openDemoToRead(const std::string& fileName)
{
    std::FILE* file = std::fopen(fileName.c_str(), "r");
    struct stat status;
    // On Linux fopen opens a folder for reading and only the reads fail, so folders are turned
    // away here.
    if (file != nullptr && (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

DemoLines readDemo(std::FILE* file, const std::string& fileName)
{
    DemoLines read;
    char* buffer = nullptr;
    size_t capacity = 0;
    ssize_t length = 0;
    long lineNumber = 1;
    for (; (length = getline(&buffer, &capacity, file)) >= 0; ++lineNumber) {
        std::optional<DemoFrame> frame = DemoFrame::parse(std::string(buffer, size_t(length)));
        if (frame) {
            read.samples.push_back(std::move(*frame));
        } else {
            ++read.skippedLines;
            reportSkippedLine(lineNumber, fileName);
        }
    }
    // The stream gives no more lines at its end, and after a read that
    // failed.
    if (std::ferror(file))
        std::fprintf(stderr, "Couldn't read demo file %s from line %ld on: %s; the %zu samples before it are kept\n",
                     fileName.c_str(), lineNumber, std::strerror(errno), read.samples.size());
    // getline allocates the buffer with malloc and reuses it for each line, so it is freed once,
    // here.
    std::free(buffer);
    return read;
}
