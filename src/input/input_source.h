#pragma once

#include "gl/gl.h"

// Where the controller reads key state and the cursor, and frees or captures
// the cursor: GLFW on the real window, or stand-ins that drive it frame by frame.
struct InputSource {
    int (*getKey)(GLFWwindow* window, int key) = glfwGetKey;
    void (*getCursorPos)(GLFWwindow* window, double* xpos, double* ypos) = glfwGetCursorPos;
    void (*setInputMode)(GLFWwindow* window, int mode, int value) = glfwSetInputMode;
};
