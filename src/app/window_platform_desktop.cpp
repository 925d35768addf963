#include "app/window_platform.h"

#include <iostream>

#include "app/context_probe.h"
#include "app/cursor_capture.h"
#include "app/debug_output.h"
#include "app/glfw_error.h"
#include "app/window_failure.h"

namespace {

void enableDebugOutput()
{
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    if (!(flags & GL_CONTEXT_FLAG_DEBUG_BIT))
        return;
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous, so a message is printed inside the GL call that raised it.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(printDebugMessage, nullptr);
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    // Except the notices of our own debug groups, which name the frame's
    // passes for graphics debuggers: several a frame, and no news.
    for (GLenum groupNotice : {GL_DEBUG_TYPE_PUSH_GROUP, GL_DEBUG_TYPE_POP_GROUP})
        glDebugMessageControl(GL_DEBUG_SOURCE_APPLICATION, groupNotice, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    std::cout << "Enabled debug output" << std::endl;
}

} // namespace

void askForGlContext()
{
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
}

// Says what the driver offers when it made no context of the version asked
// for, and ends GLFW. Without a display GLFW is not even started, and there
// is nothing to probe.
void reportNoWindow(bool glfwStarted)
{
    const std::string error = lastGlfwError(); // before the probe's own errors
    const std::optional<OfferedContext> offered = glfwStarted ? probeOfferedContext() : std::nullopt;
    std::cout << windowFailureMessage(error, offered) << std::flush;
    glfwTerminate();
}

void captureCursorAtStart(GLFWwindow* window)
{
    setCursorCaptured(window, true);
}

bool readyGl()
{
    if (gladLoadGL(glfwGetProcAddress) == 0) {
        std::cout << "Failed to initialize GLAD" << std::endl;
        return false;
    }
    enableDebugOutput();
    return true;
}
