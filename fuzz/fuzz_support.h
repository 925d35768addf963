#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gl/gl.h"

// Helpers shared by the fuzz targets. Each target runs many inputs in one
// process, so what is set up here is made once and lives until the process ends.

// Ends the process with a report when a property of the code under test does
// not hold; libFuzzer keeps the input that got there as a crash.
#define FUZZ_CHECK(condition)                                                                                  \
    do {                                                                                                       \
        if (!(condition))                                                                                      \
            fuzzCheckFailed(#condition, __FILE__, __LINE__);                                                   \
    } while (false)

[[noreturn]] void fuzzCheckFailed(const char* condition, const char* file, int line);

// A fresh directory under /tmp for this process, removed with its contents at exit.
const std::string& scratchDir();

// Writes the bytes to the path, replacing the file.
void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size);
void writeFile(const std::string& path, const std::string& content);
// The file's bytes; "" when it cannot be read.
std::string readFile(const std::string& path);

// A current OpenGL 4.3 core context on a hidden window, made on the first call
// (as the program's own, with a debug context). GL errors that the driver
// reports are counted, and the count is printed at exit. Ends the process when
// no context can be made: the GL targets need a display (tools/fuzz.sh gives
// them a virtual one).
void ensureGlContext();

// A small real PNG (4 x 4, RGB), as the texture of the model targets.
const std::string& smallPng();
