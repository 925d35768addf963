#include "app/context_probe.h"

#include "gl/gl.h"

namespace {

struct ContextRequest {
    int major;
    int minor;
    int profile;
};

// A driver answers a request with the highest version it has that keeps the
// request's promises, so the lowest core profile finds its best core version;
// a driver with no core profile at all may still give an older context.
constexpr ContextRequest lesserRequests[] = {
    {3, 2, GLFW_OPENGL_CORE_PROFILE},
    {2, 1, GLFW_OPENGL_ANY_PROFILE},
};

OfferedContext::Profile profileOf(GLFWwindow* window)
{
    switch (glfwGetWindowAttrib(window, GLFW_OPENGL_PROFILE)) {
    case GLFW_OPENGL_CORE_PROFILE: return OfferedContext::Profile::core;
    case GLFW_OPENGL_COMPAT_PROFILE: return OfferedContext::Profile::compatibility;
    default: return OfferedContext::Profile::none;
    }
}

// The context must be current. The loader is not set up for it, so
// glGetString is looked up directly.
std::string rendererName()
{
    const auto getString = reinterpret_cast<PFNGLGETSTRINGPROC>(glfwGetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

std::optional<OfferedContext> tryRequest(const ContextRequest& request)
{
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, request.major);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, request.minor);
    glfwWindowHint(GLFW_OPENGL_PROFILE, request.profile);
    GLFWwindow* probe = glfwCreateWindow(1, 1, "ZidevEV probe", nullptr, nullptr);
    if (probe == nullptr)
        return std::nullopt;
    glfwMakeContextCurrent(probe);
    OfferedContext offered;
    // GLFW reads these from the context's own GL_VERSION and profile mask.
    offered.major = glfwGetWindowAttrib(probe, GLFW_CONTEXT_VERSION_MAJOR);
    offered.minor = glfwGetWindowAttrib(probe, GLFW_CONTEXT_VERSION_MINOR);
    offered.profile = profileOf(probe);
    offered.renderer = rendererName();
    glfwMakeContextCurrent(nullptr);
    glfwDestroyWindow(probe);
    return offered;
}

} // namespace

std::optional<OfferedContext> probeOfferedContext()
{
    std::optional<OfferedContext> offered;
    for (const ContextRequest& request : lesserRequests)
        if ((offered = tryRequest(request)))
            break;
    glfwDefaultWindowHints();
    return offered;
}

