/*
 * Creates the HDR framebuffer on a live GL context and checks it from two sides: its objects and
 * attachments through GL queries, then its storage by clearing it and reading the colour textures
 * back. Both tests build their own context before calling createHdrFramebuffer, since GL calls
 * need a current one, and end by expecting that context to hold no errors. The query helpers act
 * on whichever texture is bound, so a bind must come before them.
 */
#include <gtest/gtest.h>

#include "app/hdr_framebuffer.h"
#include "support/gl_context.h"
#include "texture_helpers.h"

namespace {

GLint textureParameter(GLenum name)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// A level without an image reports width 0, which is how the absence of mipmaps is seen.
GLint levelParameter(GLint level, GLenum name)
{
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

TEST(HdrFramebuffer, HasThreeHalfFloatTargetsAndADepthBufferOfTheWindowSize)
{
    GlContext context;
    ASSERT_TRUE(context.ok());
    const HdrFramebuffer target = createHdrFramebuffer();

    // What the creation leaves bound.
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), target.hdrColorTextures[2]);

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        glBindTexture(GL_TEXTURE_2D, target.hdrColorTextures[i]);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB16F);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 1280);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), 960);
        EXPECT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), 0); // no mipmaps
        EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    }

    glBindRenderbuffer(GL_RENDERBUFFER, target.hdrDepthRenderbuffer);
    GLint width = 0, height = 0, depthBits = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_DEPTH_SIZE, &depthBits);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 960);
    // The exact bit count is left open; 0 would mean a format without depth.
    EXPECT_GT(depthBits, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, target.hdrFramebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    for (int i = 0; i < 3; ++i) {
        // Draw buffers are state of the bound framebuffer, and the enum values are consecutive, so
        // adding i reaches the next one.
        EXPECT_EQ(glInteger(GL_DRAW_BUFFER0 + i), GL_COLOR_ATTACHMENT0 + i);
        GLint attached = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
        EXPECT_EQ(GLuint(attached), target.hdrColorTextures[i]);
    }
    EXPECT_EQ(glInteger(GL_DRAW_BUFFER3), GL_NONE);
    GLint depthAttached = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &depthAttached);
    EXPECT_EQ(GLuint(depthAttached), target.hdrDepthRenderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    EXPECT_TRUE(context.errors().empty());
}

TEST(HdrFramebuffer, AClearReachesAllThreeTargetsAsFloats)
{
    GlContext context;
    ASSERT_TRUE(context.ok());
    const HdrFramebuffer target = createHdrFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, target.hdrFramebuffer);
    // Above 1, so a clamped fixed-point target would show.
    glClearColor(2.5f, 0.4f, 0.0f, 1.0f);
    // One clear writes all enabled draw buffers, so a target missing from that list would keep its
    // old contents.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (GLuint texture : target.hdrColorTextures) {
        const std::vector<float> rgb = readRgbFloatTexture(texture, 1280, 960);
        EXPECT_FLOAT_EQ(rgb[0], 2.5f);
        // Index size - 2 is the green of the last pixel, while rgb[0] is the red of the first, so
        // both ends of the image are covered. 2.5 is exact in a half float but 0.4 is not, hence
        // the tolerance.
        EXPECT_NEAR(rgb[rgb.size() - 2], 0.4f, 1e-3f);
    }
    EXPECT_TRUE(context.errors().empty());
}

} // namespace
