/*
 * Makes the scene pass's off-screen target once and later changes its size in place. Resizing
 * gives new storage to the same GL names, so the attachments, filters, labels and draw buffers set
 * at creation stay valid. Both functions work through GL's binding points and end on framebuffer
 * 0, so a caller that was drawing elsewhere must bind its target again.
 */
#include "app/hdr_framebuffer.h"

#include <string>

#include "app/window.h"
#include "gl/framebuffer_check.h"
#include "gl/hdr_texture.h"
#include "gl/object_label.h"

namespace {

const char* const hdrFramebufferLabel = "hdr framebuffer";

} // namespace

HdrFramebuffer createHdrFramebuffer()
{
    HdrFramebuffer target;

    glGenFramebuffers(1, &target.hdrFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.hdrFramebuffer);
    labelObject(GlObject::Framebuffer, target.hdrFramebuffer, hdrFramebufferLabel);

    glGenTextures(3, target.hdrColorTextures);
    for (GLuint i = 0; i < 3; ++i) {
        const GLuint texture = target.hdrColorTextures[i];
        glBindTexture(GL_TEXTURE_2D, texture);
        allocateHdrTexture(windowWidth, windowHeight);
        // GL's default minifying filter reads mipmaps, and a texture without them would then count
        // as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The default is to repeat, which would let a filtered read at one edge bring in colour
        // from the opposite one.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The attachment constants are consecutive, so texture 2 lands on GL_COLOR_ATTACHMENT2.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, texture, 0);
        const std::string label = "hdr colour " + std::to_string(i);
        labelObject(GlObject::Texture, texture, label);
    }

    glGenRenderbuffers(1, &target.hdrDepthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target.hdrDepthRenderbuffer);
    // 24 bits of depth, as the shadow map has.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, windowWidth, windowHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.hdrDepthRenderbuffer);
    labelObject(GlObject::Renderbuffer, target.hdrDepthRenderbuffer, "hdr depth");

    const GLenum drawBuffers[3] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2};
    // A new framebuffer draws to attachment 0 only. The list is kept in the framebuffer object, so
    // resizing needn't set it again.
    glDrawBuffers(3, drawBuffers);
    checkFramebufferComplete(hdrFramebufferLabel);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return target;
}

void resizeHdrFramebuffer(const HdrFramebuffer& target, int width, int height)
{
    for (GLuint texture : target.hdrColorTextures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        allocateHdrTexture(width, height);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, target.hdrDepthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    // Bound for the check alone, once all four attachments have the new size.
    glBindFramebuffer(GL_FRAMEBUFFER, target.hdrFramebuffer);
    checkFramebufferComplete(hdrFramebufferLabel);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
