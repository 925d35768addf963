/*
 * Draws a ScreenQuad into a small offscreen RGBA8 target and reads the pixels back to check its
 * orientation, coverage and winding; a last test queries its vertex layout instead. The fixture
 * makes the context, binds and clears the target and turns culling on, and leaves the framebuffer
 * bound so that draws and reads in the tests reach it. A drawing test then builds and activates a
 * shader before it draws the quad.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "assets/shader.h"
#include "effects/screen_quad.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"
#include "texture_helpers.h"

namespace {

constexpr int size = 64;

const char* passThroughVertex = R"(#version 430 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 uv;
void main() { uv = texCoord; gl_Position = vec4(position, 1.0); }
)";

const char* textureFragment = R"(#version 430 core
layout(location = 0) in vec2 uv;
layout(location = 0) out vec4 color;
uniform sampler2D image;
void main() { color = texture(image, uv); }
)";

// A quarter of full intensity per covering fragment: any pixel drawn twice
// reads back as a half under additive blending.
const char* quarterFragment = R"(#version 430 core
layout(location = 0) out vec4 color;
void main() { color = vec4(0.25); }
)";

// The assertion in SetUp stops a test body from running without a usable context. SetUp leaves the
// cull mode at the GL default, back faces, with counter-clockwise triangles as front faces, so a
// quad wound the other way would vanish from the tests.
class ScreenQuadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.ok());
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        // The null pointer allocates storage without filling it, so the clear below is what gives
        // the pixels a known start of 0.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        glViewport(0, 0, size, size);
        glEnable(GL_CULL_FACE);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The Shader is built from files, so both sources are written out first. The file names are
    // fixed, and only the fragment source differs between tests.
    Shader program(const char* fragment)
    {
        return Shader(files.write("quad.vert", passThroughVertex), files.write("quad.frag", fragment));
    }

    GlContext context;
    TempDir files;
    GLuint framebuffer = 0;
    GLuint target = 0;
};

TEST_F(ScreenQuadTest, ShowsATextureUprightAndUnmirrored)
{
    // Texel (0, 0) red, (1, 0) green, (0, 1) blue, (1, 1) white.
    const unsigned char texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    GLuint image = 0;
    glGenTextures(1, &image);
    // This takes the place of the target on texture unit 0. The sampler uniform is not set, so it
    // keeps its initial value 0 and reads this image.
    glBindTexture(GL_TEXTURE_2D, image);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // The default minifying filter needs mipmaps, and without them the texture would be incomplete
    // and not show its texels. Nearest filtering also keeps the four colours unmixed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    Shader shader = program(textureFragment);
    shader.activate();
    ScreenQuad quad;
    quad.draw();

    struct Corner {
        int x, y;
        unsigned char r, g, b;
    };
    // The centre of pixel 0 has u = 0.5 / 64, which falls in texel 0, and that of pixel 63 has u =
    // 63.5 / 64, which falls in texel 1. A vertical flip would swap red with blue, a mirrored quad
    // red with green.
    const Corner corners[] = {
        {0, 0, 255, 0, 0}, {size - 1, 0, 0, 255, 0}, {0, size - 1, 0, 0, 255}, {size - 1, size - 1, 255, 255, 255}};
    for (const Corner& corner : corners) {
        const std::vector<unsigned char> pixel = readPixelsRgba(corner.x, corner.y, 1, 1);
        EXPECT_EQ(pixel[0], corner.r) << corner.x << "," << corner.y;
        EXPECT_EQ(pixel[1], corner.g) << corner.x << "," << corner.y;
        EXPECT_EQ(pixel[2], corner.b) << corner.x << "," << corner.y;
    }
    EXPECT_TRUE(context.errors().empty());
}

TEST_F(ScreenQuadTest, CoversEveryPixelExactlyOnceAndUnbindsItsVertexArray)
{
    Shader shader = program(quarterFragment);
    shader.activate();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    ScreenQuad quad;
    quad.draw();
    glDisable(GL_BLEND);

    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), 0);
    const std::vector<unsigned char> pixels = readPixelsRgba(0, 0, size, size);
    // 0.25 is stored as about 64 of 255, so 63 to 65 allows for rounding; a missed pixel gives 0
    // and a doubled one about 128. Counting gives one failure instead of up to 16384.
    int wrong = 0;
    for (unsigned char channel : pixels)
        wrong += (channel < 63 || channel > 65) ? 1 : 0;
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(context.errors().empty());
}

TEST_F(ScreenQuadTest, IsCulledAsAFrontFaceOnly)
{
    Shader shader = program(quarterFragment);
    shader.activate();
    ScreenQuad quad;

    // Front culling has to come first, while the target is still all zeros. After a visible draw
    // the zero check could no longer tell whether this one drew anything.
    glCullFace(GL_FRONT);
    quad.draw();
    for (unsigned char channel : readPixelsRgba(0, 0, size, size))
        ASSERT_EQ(channel, 0);

    glCullFace(GL_BACK);
    quad.draw();
    for (unsigned char channel : readPixelsRgba(0, 0, size, size))
        ASSERT_NE(channel, 0);
}

TEST_F(ScreenQuadTest, HoldsTwentyBytesPerVertexInTwoAttributes)
{
    ScreenQuad quad;
    // Construction leaves its objects bound.
    EXPECT_EQ(GLuint(glInteger(GL_VERTEX_ARRAY_BINDING)), quad.vertexArray);
    EXPECT_EQ(GLuint(glInteger(GL_ARRAY_BUFFER_BINDING)), quad.vertexBuffer);
    GLint bytes = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    // Four vertices of 20 bytes. The query reads whichever buffer is bound, here the one the
    // constructor left.
    EXPECT_EQ(bytes, 80);

    glBindVertexArray(quad.vertexArray);
    struct Attribute {
        GLuint location;
        GLint components, offset;
    };
    // Three position floats take bytes 0 to 11, so the two texture coordinates start at 12 and end
    // at 20, the stride.
    for (const Attribute& expected : {Attribute{0, 3, 0}, Attribute{1, 2, 12}}) {
        // These start at values the checks reject, normalized at 1 for that reason, so a query
        // that writes nothing fails the test.
        GLint enabled = 0, components = 0, type = 0, stride = 0, normalized = 1;
        void* offset = nullptr;
        glGetVertexAttribiv(expected.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(expected.location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &components);
        glGetVertexAttribiv(expected.location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
        glGetVertexAttribiv(expected.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribiv(expected.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
        glGetVertexAttribPointerv(expected.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
        EXPECT_EQ(enabled, GL_TRUE) << expected.location;
        EXPECT_EQ(components, expected.components) << expected.location;
        EXPECT_EQ(type, GL_FLOAT) << expected.location;
        EXPECT_EQ(stride, 20) << expected.location;
        EXPECT_EQ(normalized, GL_FALSE) << expected.location;
        // The GL hands the byte offset into the buffer back as a pointer, so it is compared as an
        // integer.
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(offset), expected.offset) << expected.location;
    }
    glBindVertexArray(0);
}

} // namespace
