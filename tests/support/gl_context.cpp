/*
 * Opens a window with a debug context and collects what the driver reports about the calls made on
 * it. The constructor installs a callback that appends to the object's own list, which errors()
 * filters by type. If a step of the setup fails, window stays null and ok() tells the test.
 */
#include "support/gl_context.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace {

void GLAPIENTRY recordMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei,
                              const GLchar* message, const void* user)
{
    auto* context = static_cast<GlContext*>(const_cast<void*>(user));
    context->messages.push_back({source, type, id, severity, message});
}

} // namespace

GlContext::GlContext(int width, int height, bool visible)
{
    // Why a window could not be made, in the test's output.
    glfwSetErrorCallback([](int code, const char* description) {
        std::fprintf(stderr, "GLFW error %d: %s\n", code, description);
    });
    if (!glfwInit())
        return;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    window = glfwCreateWindow(width, height, "test", nullptr, nullptr);
    // Hints outlast the window they were set for, so they are put back for the next one.
    glfwDefaultWindowHints();
    if (window == nullptr)
        return;
    glfwMakeContextCurrent(window);
    if (gladLoadGL(glfwGetProcAddress) == 0) {
        glfwDestroyWindow(window);
        window = nullptr;
        return;
    }
    glEnable(GL_DEBUG_OUTPUT);
    // The callback runs inside the call that caused it, so messages is up to date when that call
    // returns.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(recordMessage, this);
    // Turns on low severity too, which is off by default.
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
}

GlContext::~GlContext()
{
    if (window != nullptr) {
        // The callback holds a pointer to this object.
        glDebugMessageCallback(nullptr, nullptr);
        glfwDestroyWindow(window);
    }
    glfwTerminate();
}

std::vector<GlContext::Message> GlContext::errors() const
{
    std::vector<Message> found;
    for (const Message& message : messages)
        if (message.type == GL_DEBUG_TYPE_ERROR)
            found.push_back(message);
    return found;
}

std::vector<unsigned char> readPixelsRgba(int x, int y, int width, int height)
{
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
