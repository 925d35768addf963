#include "app/window.h"

#include "app/glfw_error.h"
#include "app/window_platform.h"

GLFWwindow* createWindow()
{
    keepGlfwErrors();
    if (glfwInit() == GLFW_FALSE) {
        reportNoWindow(false);
        return nullptr;
    }
    askForGlContext();
    GLFWwindow* window = glfwCreateWindow(windowWidth, windowHeight, "ZidevEV", nullptr, nullptr);
    if (window == nullptr) {
        reportNoWindow(true);
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    captureCursor(window);
    glfwGetFramebufferSize(window, &windowFramebufferSize.width, &windowFramebufferSize.height);
    glfwSetFramebufferSizeCallback(window, framebufferSizeCallback);
    if (!readyGl())
        return nullptr;

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    return window;
}

void framebufferSizeCallback(GLFWwindow*, int width, int height)
{
    windowFramebufferSize = {width, height};
}
