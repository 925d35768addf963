/*
 * Blurs an image by drawing a full-screen quad back and forth between two textures, each pass
 * reading what the one before it wrote. Targets must exist before a blur: fitTargets makes or
 * resizes them, and the blur then takes its sampling step from the texel size stored with them.
 * The texture handed back belongs to this object, so the next blur overwrites it.
 */
#include "effects/bloom.h"

#include <string>

#include "gl/debug_group.h"
#include "gl/framebuffer_check.h"
#include "gl/hdr_texture.h"
#include "gl/object_label.h"
#include "gl/render_size.h"

namespace {

std::string framebufferLabel(int target)
{
    return "bloom framebuffer " + std::to_string(target);
}

} // namespace

Bloom::Bloom(ScreenQuad* quad_) : quad(quad_)
{
}

void Bloom::createTargets()
{
    glGenFramebuffers(2, pingPongFramebuffers);
    glGenTextures(2, pingPongTextures);
    for (int i = 0; i < 2; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, pingPongFramebuffers[i]);
        glBindTexture(GL_TEXTURE_2D, pingPongTextures[i]);
        allocateHdrTexture(windowWidth, windowHeight);
        // Without mipmaps the default minifying filter would leave the texture incomplete, so it
        // has to be set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Samples past the border repeat the edge pixel instead of wrapping in light from the
        // opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pingPongTextures[i], 0);
        labelObject(GlObject::Framebuffer, pingPongFramebuffers[i], framebufferLabel(i));
        labelObject(GlObject::Texture, pingPongTextures[i], "bloom texture " + std::to_string(i));
        checkFramebufferComplete(framebufferLabel(i));
    }
    inverseTexelSize = glm::vec2(1.0f / windowWidth, 1.0f / windowHeight);
    targetWidth = windowWidth;
    targetHeight = windowHeight;
}

// Filters, wrapping and attachments stay with the GL objects from createTargets, so only storage,
// texel size and recorded size change here.
void Bloom::resizeTargets(int width, int height)
{
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, pingPongTextures[i]);
        allocateHdrTexture(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, pingPongFramebuffers[i]);
        checkFramebufferComplete(framebufferLabel(i));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    inverseTexelSize = glm::vec2(1.0f / float(width), 1.0f / float(height));
    targetWidth = width;
    targetHeight = height;
}

void Bloom::fitTargets(int width, int height)
{
    if (!targetsMade())
        createTargets();
    // Creation uses the window's size, so a first call for 960 x 540 in a 1920 x 1080 window
    // creates, then resizes at once; repeating that call does nothing.
    if (width != targetWidth || height != targetHeight)
        resizeTargets(width, height);
}

GLuint Bloom::blur(const Shader& blurShader, GLuint sourceTexture) const
{
    blurShader.activate();
    blurShader.setUniformInt("scene", 0);
    blurShader.setUniformVec2("inverseTexSize", inverseTexelSize.x, inverseTexelSize.y);

    // Pass 1 reads the source and writes target 1 along x; every later pass
    // reads the other target's result and flips the direction. After an even
    // number of passes the result sits in target 0.
    int target = 1;
    bool firstPass = true;
    for (int pass = 0; pass < bloomPassCount; ++pass) {
        const DebugGroup group("blur " + std::to_string(pass + 1) + (target == 1 ? " along x" : " along y"));
        glBindFramebuffer(GL_FRAMEBUFFER, pingPongFramebuffers[target]);
        // The target's index doubles as the direction flag: 1 blurs along x, 0 along y.
        blurShader.setUniformInt("blurX", target);
        glActiveTexture(GL_TEXTURE0);
        // Reading the texture being drawn into is undefined in OpenGL, hence the other one.
        glBindTexture(GL_TEXTURE_2D, firstPass ? sourceTexture : pingPongTextures[1 - target]);
        quad->draw();
        target = 1 - target;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        firstPass = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The loop has already flipped target, so the last texture written is the other one: after ten
    // passes target is 1 and texture 0 is returned.
    return pingPongTextures[1 - target];
}
