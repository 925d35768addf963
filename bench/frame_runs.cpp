#include "frame_runs.h"

#include <chrono>

#include "app/demo_main.h"
#include "input/demo_length.h"
#include "panels/panels.h"

PathProblem startCameraPath(InputController& inputController, const std::string& cameraPath)
{
    inputController.playing = true;
    inputController.loadDemo(cameraPath);
    // The first sample replayed takes its cursor position as the reference,
    // so every run starts from the same view.
    inputController.firstMouse = true;
    resetToDefaultPose(*inputController.camera);
    if (!inputController.playing)
        return PathProblem::Unreadable;
    return inputController.frames.empty() ? PathProblem::NoSample : PathProblem::None;
}

int framesToPlayThrough(const InputController& inputController)
{
    return framesToPlayThrough(inputController.frames, fixedFrameTime, maxFrameCount);
}

void pinRunSwitches(InputController& inputController, bool bloomEnabled)
{
    inputController.bloomEnabled = bloomEnabled;
    inputController.figuresShown = false;
    inputController.settingsShown = false;
    inputController.nextViewRequested = false;
    inputController.reloadRequested = false;
}

std::optional<RunTimes> runCameraPath(GLFWwindow* window, InputController& inputController, Scene& scene,
                                      PassTimer& timer, FloorPasses& floor, const RunSettings& settings)
{
    if (startCameraPath(inputController, settings.cameraPath) != PathProblem::None)
        return std::nullopt;
    if (settings.source == PassSource::Program)
        scene.runPass = [&timer](FramePass pass, const std::function<void()>& work) { timer.time(pass, work); };
    else
        scene.runPass = [&timer, &floor](FramePass pass, const std::function<void()>&) {
            timer.time(pass, [&floor, pass] { floor.run(pass); });
        };

    // Never shown: F1 has no part in a benchmark.
    Panels panels(window);
    RunTimes times;
    using Clock = std::chrono::steady_clock;
    for (int frame = 0; frame < settings.frameCount; ++frame) {
        glfwPollEvents();
        pinRunSwitches(inputController, settings.bloomEnabled);
        const Clock::time_point start = Clock::now();
        runFrame(window, inputController, scene, panels, nullptr, fixedFrameTime);
        glFinish();
        times.frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        for (const auto& [pass, ms] : timer.endFrame())
            times.passMs[pass].push_back(ms);
    }

    // The timer and the floor passes may go before the scene does.
    scene.runPass = runUntimed;
    return times;
}
