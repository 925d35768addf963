/*
 * Opens the program's window in a fixed order: GLFW starts, the window is made, its context
 * becomes current, and GL is readied last.
 */
#include "app/window.h"

#include "app/cursor_capture.h"
#include "app/glfw_error.h"
#include "app/window_platform.h"

GLFWwindow* createWindow()
{
    keepGlfwErrors();
    if (glfwInit() == GLFW_FALSE) {
        reportNoWindow(false);
        return nullptr;
    }
    // Hints apply only to windows created after them, so this precedes glfwCreateWindow.
    askForGlContext();
    GLFWwindow* window = glfwCreateWindow(windowWidth, windowHeight, "ZidevEV", nullptr, nullptr);
    if (window == nullptr) {
        reportNoWindow(true);
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    captureCursorAtStart(window);
    if (!readyGl())
        return nullptr;
    return window;
}
