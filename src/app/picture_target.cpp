/*
 * Keeps the finished frame in a renderbuffer of its own and copies it to the window. fit() must
 * have the current sizes before a frame is drawn, since bindForDrawing() and showOnWindow() both
 * rely on the sizes it stored.
 */
#include "app/picture_target.h"

#include <algorithm>

#include "gl/debug_group.h"
#include "gl/framebuffer_check.h"
#include "gl/object_label.h"

namespace {

const char* const pictureLabel = "picture";

} // namespace

PictureTarget::PictureTarget(int width, int height)
{
    glGenFramebuffers(1, &framebufferName);
    glGenRenderbuffers(1, &colorRenderbuffer);
    // A generated name becomes an object when first bound, so each is bound before it is labelled.
    glBindFramebuffer(GL_FRAMEBUFFER, framebufferName);
    labelObject(GlObject::Framebuffer, framebufferName, pictureLabel);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer);
    labelObject(GlObject::Renderbuffer, colorRenderbuffer, "picture colour");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The stored size is still 0 x 0 and fit() asks for at least 1 x 1, so this call always
    // allocates.
    fit(width, height, {width, height});
}

PictureTarget::~PictureTarget()
{
    glDeleteRenderbuffers(1, &colorRenderbuffer);
    glDeleteFramebuffers(1, &framebufferName);
}

void PictureTarget::fit(int width, int height, WindowSize window)
{
    // Stored before the early return: the window can grow from 800 x 600 to 1600 x 1200 while a
    // halved render scale leaves the picture at 800 x 600.
    shownOn = window;
    // A minimised window can report 0 x 0, and an attachment without pixels would make the
    // framebuffer incomplete.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == size[0] && height == size[1])
        return;
    glBindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebufferName);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRenderbuffer);
    checkFramebufferComplete(pictureLabel);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size[0] = width;
    size[1] = height;
}

void PictureTarget::bindForDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebufferName);
    // Binding a framebuffer leaves the viewport as it was, so it is set here too.
    glViewport(0, 0, size[0], size[1]);
}

void PictureTarget::showOnWindow() const
{
    const DebugGroup group("picture onto the window");
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebufferName);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Turned the right way up on the way; pixel for pixel when it is the
    // window's size.
    const bool stretched = shownOn.width != size[0] || shownOn.height != size[1];
    // The target's y runs from its height down to 0: with 600 rows each, picture row 0 lands on
    // window row 599, GL's top row.
    glBlitFramebuffer(0, 0, size[0], size[1], 0, shownOn.height, shownOn.width, 0, GL_COLOR_BUFFER_BIT,
                      stretched ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
