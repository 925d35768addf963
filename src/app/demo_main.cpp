#include "app/demo_main.h"

#include <cstdio>
#include <iostream>
#include <set>
#include <string>
#include <utility>

#include "app/fixed_step_runs.h"
#include "app/freed_memory.h"
#include "app/scene.h"
#include "app/window.h"
#include "capture/screenshot.h"
#include "input/cursor_jumps.h"
#include "input/input_controller.h"
#include "input/key_presses.h"
#include "input/mouse_button_callback.h"
#include "input/scene_light.h"
#include "panels/panels.h"
#include "reload/shader_watch.h"
#include "startup/command_line.h"
#include "startup/data_dir.h"

namespace {

// The settings as they stand: the switches and the lamp have owners of their
// own (the keys and the click), which the settings panel also moves.
Settings liveSettings(const Scene& scene, const InputController& inputController)
{
    Settings settings = scene.settings;
    settings.bloom = inputController.bloomEnabled;
    settings.wireframe = inputController.wireframe;
    settings.lampPos = sceneLightPos;
    return settings;
}

void applySettings(const Settings& settings, Scene& scene, InputController& inputController)
{
    scene.settings = settings;
    inputController.bloomEnabled = settings.bloom;
    if (inputController.wireframe != settings.wireframe) {
        inputController.wireframe = settings.wireframe;
        glPolygonMode(GL_FRONT_AND_BACK, settings.wireframe ? GL_LINE : GL_FILL);
    }
    sceneLightPos = settings.lampPos;
}

// Builds again the programs made from a file saved since the last frame, or
// every program on F5; one that fails leaves its old program drawing, and a
// notice on the window until it builds.
void rebuildProgramsAskedFor(InputController& inputController, Scene& scene, ShaderWatch* shaderWatch,
                             Panels& panels)
{
    // Read every time, so that F5 also takes what the watch saw.
    std::set<std::string> saved;
    if (shaderWatch != nullptr)
        saved = shaderWatch->changedFiles();
    if (std::exchange(inputController.reloadRequested, false))
        scene.rebuildPrograms({});
    else if (!saved.empty())
        scene.rebuildPrograms(saved);
    const std::string unbuilt = scene.unbuiltPrograms();
    panels.notice = unbuilt.empty() ? "" : unbuilt + " did not build: the one before still draws";
}

void showNextView(Scene& scene)
{
    scene.frameView = nextFrameView(scene.frameView);
    std::fprintf(stderr, "Showing the %s view\n", frameViewName(scene.frameView));
}

// The live program: input, demos, and the window's close flag or --frames
// ending it.
void runInteractive(GLFWwindow* window, const Options& options, const std::string& dataDir)
{
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    // Locals are destroyed in reverse order: the scene's leftovers after
    // glfwTerminate, and the input controller last of all.
    InputController inputController(options.demoFile);
    inputController.wireframe = options.settings.wireframe; // set on the window already
    // Presses reach the controller as they happen, not only at its poll, and
    // so do the events after which the cursor jumps by itself.
    glfwSetWindowUserPointer(window, &inputController);
    glfwSetKeyCallback(window, keyCallback);
    glfwSetWindowSizeCallback(window, windowSizeCallback);
    glfwSetWindowFocusCallback(window, windowFocusCallback);

    std::cout << "Start loading shader" << std::endl;
    Scene scene(dataDir);
    applySettings(options.settings, scene, inputController);
    scene.frameView = options.view;
    Panels panels(window);
    ShaderWatch shaderWatch(dataFile(dataDir, "shaders"));

    // Taken after loading, so the first frame does not cover the start-up.
    float previousTime = static_cast<float>(glfwGetTime());
    for (int frame = 0; !glfwWindowShouldClose(window); ++frame) {
        // Events first: a left click moves the floor's light before this frame.
        glfwPollEvents();
        const float now = static_cast<float>(glfwGetTime());
        const float frameTime = now - previousTime;
        previousTime = now;
        runFrame(window, inputController, scene, panels, &shaderWatch, frameTime);
        if (options.frames && frame + 1 == *options.frames)
            glfwSetWindowShouldClose(window, GLFW_TRUE);
    }

    // Meshes, the panels and their queries are released while the context
    // still exists.
    scene.models.deleteAll();
    panels.figures.show(false, scene.runPass);
    panels.shutdown();
    glfwTerminate();
}

} // namespace

void runFrame(GLFWwindow* window, InputController& inputController, Scene& scene, Panels& panels,
              ShaderWatch* shaderWatch, float frameTime)
{
    inputController.update(frameTime, window);
    // Saved shader files and F5 take effect before the programs draw.
    rebuildProgramsAskedFor(inputController, scene, shaderWatch, panels);
    // F2: the frame's next image.
    if (std::exchange(inputController.nextViewRequested, false))
        showNextView(scene);

    // Before the passes, which it times only while it is shown.
    panels.figures.show(inputController.figuresShown, scene.runPass);
    scene.renderFrame(frameTime, inputController.bloomEnabled);
    // Over the composite, so they are never part of what the passes draw;
    // the settings panel's changes take effect from the next frame.
    if (panels.anyShown(inputController, scene.frameView)) {
        Settings settings = liveSettings(scene, inputController);
        runFramePass(scene.runPass, FramePass::Panels,
                     [&] { panels.draw(inputController, settings, scene.frameView); });
        applySettings(settings, scene, inputController);
    }
    panels.figures.finishFrame(frameTime);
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

    keepFreedMemoryForReuse();
    std::cout << "Start program" << std::endl;
    const std::string dataDir = locateDataDir();
    GLFWwindow* window = createWindow();
    if (window == nullptr)
        return -1;
    if (options.settings.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (fixedStep)
        return runFixedStep(window, options, fixedStepRun, dataDir);
    runInteractive(window, options, dataDir);
    return 0;
}
