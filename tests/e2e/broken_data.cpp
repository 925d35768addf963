/*
 * The helpers that spoil a file already there read it whole, change the bytes in memory and write
 * it back under the same name. Their ASSERT checks come before the write, so a failed check leaves
 * the file as it was. Such a check returns from the helper alone: the test itself goes on unless
 * it asks HasFatalFailure(). The text builders touch no file and use no clock or random source, so
 * equal arguments give equal text.
 */
#include "broken_data.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

void replaceInFile(const TempDir& dir, const std::string& file, const std::string& from, const std::string& to)
{
    std::string content = readFile(dir.file(file));
    const size_t at = content.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    dir.write(file, content.replace(at, from.size(), to));
}

void truncateFile(const TempDir& dir, const std::string& file, size_t bytes)
{
    const std::string content = readFile(dir.file(file));
    ASSERT_LT(bytes, content.size()) << file;
    dir.write(file, content.substr(0, bytes));
}

void setPngSize(const TempDir& dir, const std::string& file, unsigned width, unsigned height)
{
    std::string content = readFile(dir.file(file));
    // The signature (8 bytes), the IHDR chunk's length and name (8), then width and height, big-endian.
    ASSERT_GE(content.size(), 24u) << file;
    ASSERT_EQ(content.substr(12, 4), "IHDR") << file;
    // Most significant byte first: a width of 16384 (0x4000) becomes 00 00 40 00 at offsets 16 to
    // 19.
    for (int i = 0; i < 4; ++i) {
        content[size_t(16 + i)] = char((width >> (24 - 8 * i)) & 0xff);
        content[size_t(20 + i)] = char((height >> (24 - 8 * i)) & 0xff);
    }
    dir.write(file, content);
}

void writeTwoChannelPng(const TempDir& dir, const std::string& file)
{
    const int width = 5;
    const int height = 3;
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i) {
        // The grey wraps at 256: pixel 7 would be 280 and is stored as 24.
        pixels.push_back(static_cast<unsigned char>(40 * i));
        pixels.push_back(255);
    }
    ASSERT_NE(stbi_write_png(dir.file(file).c_str(), width, height, 2, pixels.data(), width * 2), 0) << file;
}

std::string arbitraryBytes(size_t count)
{
    std::string bytes;
    unsigned state = 12345;
    for (size_t i = 0; i < count; ++i) {
        // Unsigned overflow wraps by definition, so the sequence is the same on every run.
        state = (state * 1103515245u + 12345u) & 0x7fffffffu;
        bytes += char((state >> 16) & 0xff);
    }
    return bytes;
}

std::string demoLines(int count)
{
    std::string lines;
    for (int k = 1; k <= count; ++k) {
        char line[64];
        // k = 1 gives "0.016667 -249 -1 87", k = 2 gives "0.033333 -248 -2" with no key.
        std::snprintf(line, sizeof line, "%f %d %d%s\n", k / 60.0, k % 500 - 250, -(k % 300), k % 2 ? " 87" : "");
        lines += line;
    }
    return lines;
}

const char* const neverEndingLoop = "for (;;) { hdr += 0.001 * texture(scene, uv + hdr.xy).rgb; if (hdr.r < -1.0) break; }";

std::string neverEndingComposite(const std::string& original)
{
    const std::string first = "vec3 hdr = texture(scene, uv).rgb;\n";
    const size_t at = original.find(first);
    // ASSERT_NE would not compile here, because it returns no value from a function that must
    // return a string.
    EXPECT_NE(at, std::string::npos);
    return original.substr(0, at + first.size()) + "    " + neverEndingLoop + "\n" + original.substr(at + first.size());
}

const char* const endedByTheComposite = "A frame drawn with shaders/texture.vert + shaders/texture.frag has not come back "
                                        "from the GL in 10 s: the program ends, and nothing was saved\n";

OneRasterizingThread::OneRasterizingThread()
{
    // The last argument lets this replace a value the environment already holds.
    setenv("LP_NUM_THREADS", "1", 1);
}

OneRasterizingThread::~OneRasterizingThread()
{
    unsetenv("LP_NUM_THREADS");
}
