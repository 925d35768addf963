#include "app/demo_main.h"

#include <iostream>

#include "app/window.h"
#include "input/input_controller.h"
#include "input/mouse_button_callback.h"

int runDemo()
{
    std::cout << "Start program" << std::endl;
    GLFWwindow* window = createWindow();
    if (window == nullptr)
        return -1;
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    // A local of this function, so it is destroyed last, after glfwTerminate.
    InputController inputController;

    std::cout << "Start loading shader" << std::endl;

    float previousTime = static_cast<float>(glfwGetTime());
    while (!glfwWindowShouldClose(window)) {
        glfwPollEvents();
        const float now = static_cast<float>(glfwGetTime());
        const float frameTime = now - previousTime;
        previousTime = now;
        inputController.update(frameTime, window);

        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwSwapBuffers(window);
    }

    glfwTerminate();
    return 0;
}
