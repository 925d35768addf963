#pragma once

#include <string>

#include "support/temp_dir.h"

// Data for the program's working directory in a test of its own: ways to
// spoil its files, and demo lines to give it. Paths are relative to that directory.

// Replaces `from`, which must occur in the file, with `to`.
void replaceInFile(const TempDir& dir, const std::string& file, const std::string& from, const std::string& to);

// The file's first `bytes` bytes stay; the rest is cut off.
void truncateFile(const TempDir& dir, const std::string& file, size_t bytes);

// Writes width and height into the header of a PNG file, leaving its pixel data as it was.
void setPngSize(const TempDir& dir, const std::string& file, unsigned width, unsigned height);

// Writes a grey-and-alpha PNG of odd size, whose rows are not a multiple of 4 bytes long.
void writeTwoChannelPng(const TempDir& dir, const std::string& file);

// The same fixed run of arbitrary bytes on every call.
std::string arbitraryBytes(size_t count);

// Demo lines as the program writes them: `count` samples 1/60 s apart, the
// cursor drifting and W held in every other one.
std::string demoLines(int count);

// A loop for the composite's main (shaders/texture.frag) that never ends:
// llvmpipe ends a shader's loops after 65535 rounds in all, but with a
// texture read in each round those last minutes a frame. It adds to `hdr`,
// which the colour is made of after it, so that no compiler leaves it out.
extern const char* const neverEndingLoop;
// The composite `original` with that loop after its first line.
std::string neverEndingComposite(const std::string& original);
// The line on standard error of a program ended by it.
extern const char* const endedByTheComposite;

// A frame that never comes back keeps llvmpipe's rasterizing threads busy
// until the watch ends the program, one a processor: with one of them the
// hang costs the machine one processor, not all. The programs started while
// this lives inherit it.
class OneRasterizingThread {
public:
    OneRasterizingThread();
    ~OneRasterizingThread();
    OneRasterizingThread(const OneRasterizingThread&) = delete;
    OneRasterizingThread& operator=(const OneRasterizingThread&) = delete;
};
