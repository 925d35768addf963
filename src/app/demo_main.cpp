#include "app/demo_main.h"

#include <iostream>

#include "app/figures_panel.h"
#include "app/scene.h"
#include "app/window.h"
#include "input/input_controller.h"
#include "input/key_presses.h"
#include "input/mouse_button_callback.h"

void runFrame(GLFWwindow* window, InputController& inputController, Scene& scene, FiguresPanel& figuresPanel,
              float frameTime)
{
    inputController.update(frameTime, window);
    // Before the passes, which it times only while it is shown.
    figuresPanel.show(inputController.figuresShown, scene);
    scene.renderFrame(frameTime, inputController.bloomEnabled);
    // Over the composite, so it is never part of what the passes draw.
    figuresPanel.finishFrame(window, frameTime, inputController);
    glfwSwapBuffers(window);
}

int runDemo()
{
    std::cout << "Start program" << std::endl;
    GLFWwindow* window = createWindow();
    if (window == nullptr)
        return -1;
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    // Locals are destroyed in reverse order: the scene's leftovers after
    // glfwTerminate, and the input controller last of all.
    InputController inputController;
    // Presses reach the controller as they happen, not only at its poll.
    glfwSetWindowUserPointer(window, &inputController);
    glfwSetKeyCallback(window, keyCallback);

    std::cout << "Start loading shader" << std::endl;
    Scene scene;
    FiguresPanel figuresPanel;

    // Taken after loading, so the first frame does not cover the start-up.
    float previousTime = static_cast<float>(glfwGetTime());
    while (!glfwWindowShouldClose(window)) {
        // Events first: a left click moves the floor's light before this frame.
        glfwPollEvents();
        const float now = static_cast<float>(glfwGetTime());
        const float frameTime = now - previousTime;
        previousTime = now;
        runFrame(window, inputController, scene, figuresPanel, frameTime);
    }

    // Meshes and the panel's queries are released while the context still exists.
    scene.models.deleteAll();
    figuresPanel.show(false, scene);
    glfwTerminate();
    return 0;
}
