#include "app/demo_main.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

#include "startup/command_line.h"
#include "startup/data_dir.h"
#include "panels/figures_panel.h"
#include "app/fixed_step_runs.h"
#include "app/scene.h"
#include "capture/screenshot.h"
#include "app/window.h"
#include "input/input_controller.h"
#include "input/key_presses.h"
#include "input/mouse_button_callback.h"

namespace {

// The live program: input, demos, and the window's close flag or --frames
// ending it.
void runInteractive(GLFWwindow* window, const Options& options, const std::string& dataDir)
{
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    // Locals are destroyed in reverse order: the scene's leftovers after
    // glfwTerminate, and the input controller last of all.
    InputController inputController(options.demoFile);
    inputController.bloomEnabled = options.bloom;
    inputController.wireframe = options.wireframe;
    // Presses reach the controller as they happen, not only at its poll.
    glfwSetWindowUserPointer(window, &inputController);
    glfwSetKeyCallback(window, keyCallback);

    std::cout << "Start loading shader" << std::endl;
    Scene scene(dataDir);
    FiguresPanel figuresPanel(dataDir);

    // Taken after loading, so the first frame does not cover the start-up.
    float previousTime = static_cast<float>(glfwGetTime());
    for (int frame = 0; !glfwWindowShouldClose(window); ++frame) {
        // Events first: a left click moves the floor's light before this frame.
        glfwPollEvents();
        const float now = static_cast<float>(glfwGetTime());
        const float frameTime = now - previousTime;
        previousTime = now;
        runFrame(window, inputController, scene, figuresPanel, frameTime);
        if (options.frames && frame + 1 == *options.frames)
            glfwSetWindowShouldClose(window, GLFW_TRUE);
    }

    // Meshes and the panel's queries are released while the context still exists.
    scene.models.deleteAll();
    figuresPanel.show(false, scene.runPass);
    glfwTerminate();
}

} // namespace

void runFrame(GLFWwindow* window, InputController& inputController, Scene& scene, FiguresPanel& figuresPanel,
              float frameTime)
{
    inputController.update(frameTime, window);
    // Before the passes, which it times only while it is shown.
    figuresPanel.show(inputController.figuresShown, scene.runPass);
    scene.renderFrame(frameTime, inputController.bloomEnabled);
    // Over the composite, so it is never part of what the passes draw.
    figuresPanel.finishFrame(window, frameTime, inputController);
    // What the window is about to show, read back before the swap.
    if (std::exchange(inputController.screenshotRequested, false))
        saveNumberedScreenshot();
    glfwSwapBuffers(window);
}

int runDemo(int argc, const char* const* argv)
{
    // Everything the command line can get wrong is found before a window opens.
    const ParsedCommandLine commandLine = parseCommandLine(argc, argv);
    if (!commandLine.options) {
        std::fprintf(stderr, "%s\n", commandLine.error.c_str());
        return 2;
    }
    const Options& options = *commandLine.options;
    if (options.help) {
        std::cout << usageText;
        return 0;
    }
    const bool fixedStep = !options.screenshotFile.empty() || !options.videoFile.empty();
    FixedStepRun fixedStepRun;
    if (fixedStep) {
        fixedStepRun = prepareFixedStepRun(options);
        if (fixedStepRun.failedStatus != 0)
            return fixedStepRun.failedStatus;
    }

    std::cout << "Start program" << std::endl;
    const std::string dataDir = locateDataDir();
    GLFWwindow* window = createWindow();
    if (window == nullptr)
        return -1;
    if (options.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (fixedStep)
        return runFixedStep(window, options, fixedStepRun, dataDir);
    runInteractive(window, options, dataDir);
    return 0;
}
