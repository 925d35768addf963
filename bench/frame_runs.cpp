#include "frame_runs.h"

#include <chrono>

#include "app/demo_main.h"

bool startCameraPath(InputController& inputController)
{
    inputController.playing = true;
    inputController.loadDemo(cameraPathFile);
    // The first sample replayed takes its cursor position as the reference,
    // so every run starts from the same view.
    inputController.firstMouse = true;
    resetToDefaultPose(*inputController.camera);
    return inputController.playing && !inputController.frames.empty();
}

std::optional<RunTimes> runCameraPath(GLFWwindow* window, InputController& inputController, Scene& scene,
                                      PassTimer& timer, FloorPasses& floor, PassSource source, bool bloomEnabled,
                                      int frameCount)
{
    if (!startCameraPath(inputController))
        return std::nullopt;
    if (source == PassSource::Program)
        scene.runPass = [&timer](FramePass pass, const std::function<void()>& work) { timer.time(pass, work); };
    else
        scene.runPass = [&timer, &floor](FramePass pass, const std::function<void()>&) {
            timer.time(pass, [&floor, pass] { floor.run(pass); });
        };

    RunTimes times;
    using Clock = std::chrono::steady_clock;
    for (int frame = 0; frame < frameCount; ++frame) {
        glfwPollEvents();
        // Set every frame: F4 on a real keyboard must not change the run.
        inputController.bloomEnabled = bloomEnabled;
        const Clock::time_point start = Clock::now();
        runFrame(window, inputController, scene, fixedFrameTime);
        glFinish();
        times.frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        for (const auto& [pass, ms] : timer.collect())
            times.passMs[pass].push_back(ms);
    }

    // The timer and the floor passes may go before the scene does.
    scene.runPass = [](FramePass, const std::function<void()>& work) { work(); };
    return times;
}
