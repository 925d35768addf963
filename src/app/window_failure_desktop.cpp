/*
 * Builds the two-line text for a window that could not be made, leaving out what it has no value
 * for: an empty GLFW error, a missing profile or renderer.
 */
#include "app/window_failure.h"

namespace {

// Version 3.1 without a profile on softpipe reads "OpenGL 3.1 (softpipe)".
std::string describe(const OfferedContext& context)
{
    std::string text = "OpenGL " + std::to_string(context.major) + "." + std::to_string(context.minor);
    if (context.profile == OfferedContext::Profile::core)
        text += " core";
    else if (context.profile == OfferedContext::Profile::compatibility)
        text += " compatibility";
    if (!context.renderer.empty())
        text += " (" + context.renderer + ")";
    return text;
}

} // namespace

std::string windowFailureMessage(const std::string& glfwError, const std::optional<OfferedContext>& offered)
{
    std::string message = "Failed to create GLFW window";
    if (!glfwError.empty())
        message += ": " + glfwError;
    message += "\nZidevEV needs OpenGL 4.3 core; ";
    message += offered ? "this driver offers " + describe(*offered) : "no OpenGL context could be made";
    return message + "\n";
}
