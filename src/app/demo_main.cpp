#include "app/demo_main.h"

#include <iostream>

#include "app/window.h"

int runDemo()
{
    std::cout << "Start program" << std::endl;
    GLFWwindow* window = createWindow();
    if (window == nullptr)
        return -1;

    std::cout << "Start loading shader" << std::endl;

    float previousTime = static_cast<float>(glfwGetTime());
    while (!glfwWindowShouldClose(window)) {
        glfwPollEvents();
        const float now = static_cast<float>(glfwGetTime());
        const float frameTime = now - previousTime;
        previousTime = now;
        (void)frameTime;

        // Stand-in until the input controller handles the keys.
        if (glfwGetKey(window, GLFW_KEY_ESCAPE) == GLFW_PRESS)
            glfwSetWindowShouldClose(window, GLFW_TRUE);

        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwSwapBuffers(window);
    }

    glfwTerminate();
    return 0;
}
