/*
 * Asks the GL for the status of the bound framebuffer and, unless it is complete, prints one line
 * with that status in words. Nothing is returned or thrown, so the caller carries on either way.
 */
#include "gl/framebuffer_check.h"

#include <cstdio>

namespace {

// The statuses OpenGL 4.3 and OpenGL ES 3.0 share by name; others by number.
std::string statusName(GLenum status)
{
    switch (status) {
    case GL_FRAMEBUFFER_UNDEFINED: return "GL_FRAMEBUFFER_UNDEFINED";
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "GL_FRAMEBUFFER_UNSUPPORTED";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE: return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
    case 0: return "no status (the check itself failed)";
    }
    // A status with no case above is given in hex, at least four digits; the longest, "status 0x"
    // and eight digits, fits with room to spare.
    char number[32];
    std::snprintf(number, sizeof number, "status 0x%04X", status);
    return number;
}

} // namespace

void checkFramebufferComplete(const std::string& name)
{
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        std::fprintf(stderr, "The framebuffer \"%s\" is not complete (%s): what is drawn into it is lost\n",
                     name.c_str(), statusName(status).c_str());
}
