#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "asset_fixtures.h"
#include "assets/texture_file.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"

namespace {

class TextureFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gl.ok()); }

    GlContext gl;
    TempDir dir;
};

std::vector<unsigned char> patternPixels(int width, int height, int channels)
{
    std::vector<unsigned char> pixels(size_t(width * height * channels));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (unsigned char)(i * 37 + 11);
    return pixels;
}

TEST_F(TextureFileTest, UploadsEveryChannelCountAndRowLengthUnchanged)
{
    const struct {
        int width, height, channels;
        GLenum format;
    } cases[] = {
        {3, 3, 1, GL_RED}, {5, 2, 1, GL_RED}, {3, 3, 2, GL_RG},   {7, 3, 2, GL_RG},
        {3, 3, 3, GL_RGB}, {5, 4, 3, GL_RGB}, {1, 1, 3, GL_RGB},  {3, 2, 4, GL_RGBA},
    };
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) + "x" +
                                  std::to_string(c.channels);
        const std::vector<unsigned char> source = patternPixels(c.width, c.height, c.channels);
        writeTestPng(dir, label + ".png", c.width, c.height, c.channels, source);

        testing::internal::CaptureStdout();
        const GLuint texture = loadTextureFile((label + ".png").c_str(), dir.path());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << label;
        ASSERT_NE(texture, 0u);

        glBindTexture(GL_TEXTURE_2D, texture);
        std::vector<unsigned char> uploaded(source.size(), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, c.format, GL_UNSIGNED_BYTE, uploaded.data());
        EXPECT_EQ(uploaded, source) << label << ": rows neither sheared nor flipped";

        // Only the file's channels exist in the texture.
        const GLenum sizes[] = {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE,
                                GL_TEXTURE_ALPHA_SIZE};
        for (int channel = 0; channel < 4; ++channel) {
            GLint bits = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, sizes[channel], &bits);
            EXPECT_EQ(bits > 0, channel < c.channels) << label << ": channel " << channel;
        }
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4) << label << ": the unpack alignment is put back";
    }
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(TextureFileTest, ALoadedTextureRepeatsAndHasACompleteMipmapChain)
{
    writeTestPng(dir, "wide.png", 8, 2, 3, patternPixels(8, 2, 3));
    const GLuint texture = loadTextureFile("wide.png", dir.path());
    glBindTexture(GL_TEXTURE_2D, texture);

    const struct {
        GLenum parameter;
        GLint value;
    } parameters[] = {{GL_TEXTURE_WRAP_S, GL_REPEAT},
                      {GL_TEXTURE_WRAP_T, GL_REPEAT},
                      {GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR},
                      {GL_TEXTURE_MAG_FILTER, GL_LINEAR}};
    for (const auto& p : parameters) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, p.parameter, &value);
        EXPECT_EQ(value, p.value) << std::hex << p.parameter;
    }
    const int expectedSizes[][2] = {{8, 2}, {4, 1}, {2, 1}, {1, 1}};
    for (int level = 0; level < 4; ++level) {
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(width, expectedSizes[level][0]) << "level " << level;
        EXPECT_EQ(height, expectedSizes[level][1]) << "level " << level;
    }
    EXPECT_TRUE(gl.errors().empty());
}

// Every level of the bound texture, tightly packed.
std::vector<std::vector<unsigned char>> levelsOfBoundTexture(GLenum format, int channels)
{
    std::vector<std::vector<unsigned char>> levels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int level = 0;; ++level) {
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        if (width == 0 || height == 0)
            break;
        levels.emplace_back(size_t(width) * size_t(height) * size_t(channels));
        glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, levels.back().data());
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return levels;
}

// Power-of-two textures get their levels from the CPU, not from the driver's
// glGenerateMipmap (whose first use costs llvmpipe a shader compile); the
// picture stays the same only if every byte of every level does.
TEST_F(TextureFileTest, MipmapLevelsAreByteForByteThoseOfGlGenerateMipmap)
{
    const struct {
        int width, height, channels;
        GLenum format;
    } cases[] = {
        {64, 64, 3, GL_RGB}, {32, 8, 1, GL_RED}, {8, 32, 4, GL_RGBA}, {16, 1, 2, GL_RG},
        {1, 1, 3, GL_RGB},   {6, 5, 3, GL_RGB},  {12, 8, 1, GL_RED},
    };
    unsigned seed = 12345;
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) + "x" +
                                  std::to_string(c.channels);
        std::vector<unsigned char> pixels(size_t(c.width * c.height * c.channels));
        for (unsigned char& value : pixels) {
            seed = seed * 1103515245u + 12345u;
            value = (unsigned char)(seed >> 16);
        }
        writeTestPng(dir, label + ".png", c.width, c.height, c.channels, pixels);
        const GLuint loaded = loadTextureFile((label + ".png").c_str(), dir.path());
        glBindTexture(GL_TEXTURE_2D, loaded);
        const std::vector<std::vector<unsigned char>> ours = levelsOfBoundTexture(c.format, c.channels);

        GLuint driver = 0;
        glGenTextures(1, &driver);
        glBindTexture(GL_TEXTURE_2D, driver);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(c.format), c.width, c.height, 0, c.format, GL_UNSIGNED_BYTE,
                     pixels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
        const std::vector<std::vector<unsigned char>> theirs = levelsOfBoundTexture(c.format, c.channels);

        ASSERT_EQ(ours.size(), theirs.size()) << label;
        for (size_t level = 0; level < ours.size(); ++level)
            EXPECT_EQ(ours[level], theirs[level]) << label << ", level " << level;
        glDeleteTextures(1, &driver);
        glDeleteTextures(1, &loaded);
    }
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(TextureFileTest, AFileThatCannotBeLoadedPrintsItsFullPathAndStillGivesAFreshName)
{
    dir.write("notes.png", "this is not an image");
    const struct {
        std::string directory, reference, fullPath;
    } cases[] = {
        {dir.path(), "missing.png", dir.path() + "/missing.png"},
        {dir.path(), "notes.png", dir.path() + "/notes.png"},
        {dir.path(), "textures/missing.png", dir.path() + "/textures/missing.png"},
        {"", "missing.png", "/missing.png"},
        {"models\\floor", "/abs.png", "models\\floor//abs.png"},
    };
    std::vector<GLuint> names;
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        const GLuint texture = loadTextureFile(c.reference.c_str(), c.directory);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Texture failed to load " + c.fullPath + "\n");
        EXPECT_NE(texture, 0u) << c.fullPath;
        for (GLuint earlier : names)
            EXPECT_NE(texture, earlier) << c.fullPath;
        names.push_back(texture);
    }
    EXPECT_TRUE(gl.errors().empty());
}

// A good baseline JPEG of an 8 x 8 colour pattern, as the file's bytes.
std::string patternJpeg()
{
    std::string jpeg;
    const std::vector<unsigned char> pixels = patternPixels(8, 8, 3);
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
        },
        &jpeg, 8, 8, 3, pixels.data(), 90);
    return jpeg;
}

// Debian's stb_image writes past its Huffman tables for a JPEG table of more
// than 256 codes (found by fuzz/texture_fuzz; the input is kept in
// fuzz/regressions/texture). Such a file is refused; a good JPEG still loads.
TEST_F(TextureFileTest, AJpegHuffmanTableOfMoreThan256CodesIsRefusedBeforeDecoding)
{
    const std::string good = patternJpeg();
    ASSERT_GT(good.size(), 2u);
    dir.write("good.jpg", good);

    // The same file with one more table after its start: 16 lengths of 17 codes each.
    std::string table = "\xFF\xC4";
    const size_t length = 2 + 1 + 16 + 16 * 17;
    table += char(length >> 8);
    table += char(length & 0xFF);
    table += '\x00';
    table += std::string(16, '\x11');
    table += std::string(16 * 17, '\x00');
    dir.write("bad.jpg", good.substr(0, 2) + table + good.substr(2));

    testing::internal::CaptureStdout();
    const GLuint loaded = loadTextureFile("good.jpg", dir.path());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    glBindTexture(GL_TEXTURE_2D, loaded);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 8);

    // The decoder also takes a file for a JPEG after any number of FF fill bytes.
    dir.write("filled.jpg", "\xFF\xFF\xFF" + good.substr(0, 2) + table + good.substr(2));
    for (const char* name : {"bad.jpg", "filled.jpg"}) {
        testing::internal::CaptureStdout();
        const GLuint refused = loadTextureFile(name, dir.path());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Texture failed to load " + dir.file(name) + "\n");
        EXPECT_NE(refused, 0u);
    }
    EXPECT_TRUE(gl.errors().empty());
}

// A scan that names a Huffman table no DHT segment defined sends the
// decoder's lookup far past its tables (found by fuzz/texture_fuzz: a
// progressive AC scan with no AC table). Such a file is refused.
TEST_F(TextureFileTest, AJpegScanNamingAnUndefinedHuffmanTableIsRefusedBeforeDecoding)
{
    std::string jpeg = patternJpeg();
    const size_t scan = jpeg.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    // The scan's first component takes DC and AC table 3, which no segment defines.
    jpeg[scan + 6] = '\x33';
    dir.write("undefined.jpg", jpeg);

    testing::internal::CaptureStdout();
    EXPECT_NE(loadTextureFile("undefined.jpg", dir.path()), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Texture failed to load " + dir.file("undefined.jpg") + "\n");
    EXPECT_TRUE(gl.errors().empty());
}

// A GIF's header asks for its canvas size, and the decoder allocates it in
// full before reading any pixel (found by fuzz/texture_fuzz: 38 bytes asked
// for 65534 x 8191). An image larger than the GL's largest texture is refused
// from its header, without a GL error.
TEST_F(TextureFileTest, AnImageLargerThanTheLargestTextureIsRefusedFromItsHeader)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_LT(largest, 65535);
    const int width = largest + 1;
    std::string gif = "GIF89a";
    gif += char(width & 0xFF);
    gif += char(width >> 8);
    gif += std::string("\x01\x00\x80\x00\x00", 5);          // height 1, a colour table of two
    gif += std::string("\x00\x00\x00\xFF\xFF\xFF", 6); // black, white
    gif += std::string(",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 16);
    dir.write("wide.gif", gif);

    testing::internal::CaptureStdout();
    const GLuint refused = loadTextureFile("wide.gif", dir.path());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Texture failed to load " + dir.path() + "/wide.gif\n");
    EXPECT_NE(refused, 0u);
    EXPECT_TRUE(gl.errors().empty());
}

// A material may name a directory ("bump ." in fuzz/regressions/model_mtl):
// reading it fails, and the loader reports it like any other file it cannot load.
TEST_F(TextureFileTest, ADirectoryIsAFileThatCannotBeLoaded)
{
    for (const char* reference : {"", "."}) {
        testing::internal::CaptureStdout();
        const GLuint texture = loadTextureFile(reference, dir.path());
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Texture failed to load " + dir.path() + "/" + reference + "\n");
        EXPECT_NE(texture, 0u);
    }
    EXPECT_TRUE(gl.errors().empty());
}

} // namespace
