#include "frame_runs.h"

#include <chrono>

#include "input/demo_length.h"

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

void drawBenchFrame(GLFWwindow* window, App& app)
{
    // Keeps the window answering the server; no event reaches the frame, so
    // no key pressed on a real keyboard changes what a run draws.
    glfwPollEvents();
    app.frame({fixedFrameTime, {}});
    app.picture.showOnWindow();
    glfwSwapBuffers(window);
}

std::optional<RunTimes> runCameraPath(GLFWwindow* window, App& app, PassTimer& timer, FloorPasses& floor,
                                      const RunSettings& settings)
{
    if (startCameraPath(app.controller, settings.cameraPath) != PathProblem::None)
        return std::nullopt;
    app.settings.bloom = settings.bloomEnabled;
    if (settings.source == PassSource::Program)
        app.runPass = [&timer](FramePass pass, const std::function<void()>& work) { timer.time(pass, work); };
    else
        app.runPass = [&timer, &floor](FramePass pass, const std::function<void()>&) {
            timer.time(pass, [&floor, pass] { floor.run(pass); });
        };

    RunTimes times;
    using Clock = std::chrono::steady_clock;
    const bool bloomBefore = app.settings.bloom;
    for (int frame = 0; frame < settings.frameCount; ++frame) {
        const Clock::time_point start = Clock::now();
        drawBenchFrame(window, app);
        glFinish();
        times.frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        for (const auto& [pass, ms] : timer.endFrame())
            times.passMs[pass].push_back(ms);
    }

    // The timer and the floor passes may go before the app does.
    app.runPass = runUntimed;
    app.settings.bloom = bloomBefore;
    return times;
}
