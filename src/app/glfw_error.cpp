/*
 * A callback overwrites one file-wide string with each error GLFW reports, and the getter returns
 * a copy.
 */
#include "app/glfw_error.h"

#include "gl/gl.h"

namespace {

std::string lastError;

void rememberError(int, const char* description)
{
    // GLFW guarantees the description only until the callback returns, hence the copy.
    lastError = description != nullptr ? description : "";
}

} // namespace

void keepGlfwErrors()
{
    lastError.clear();
    glfwSetErrorCallback(rememberError);
}

std::string lastGlfwError()
{
    return lastError;
}
