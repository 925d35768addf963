#include "frame_runs.h"

#include <chrono>

#include "app/frame_input.h"
#include "app/frame_presentation.h"
#include "input/demo_length.h"

PlaybackStart cameraPathLoaded(const InputController& inputController)
{
    const Demo& path = inputController.demo();
    if (!path.playing())
        return PlaybackStart::Unreadable;
    return path.frames().empty() ? PlaybackStart::NoSample : PlaybackStart::Playing;
}

int framesToPlayThrough(const InputController& inputController)
{
    return framesToPlayThrough(inputController.demo().frames(), fixedFrameTime, maxFrameCount);
}

void drawBenchFrame(GLFWwindow* window, App& app)
{
    // Keeps the window answering the server; no event reaches the frame, so
    // no key pressed on a real keyboard changes what a run draws.
    glfwPollEvents();
    app.frame(fixedStepInputOf(window, fixedFrameTime));
    presentFrame(window, app, /*logFrames=*/false);
}

std::optional<RunTimes> runCameraPath(GLFWwindow* window, App& app, PassTimer& timer, FloorPasses& floor,
                                      const RunSettings& settings)
{
    if (app.playFromStart(settings.cameraPath) != PlaybackStart::Playing)
        return std::nullopt;
    const bool bloomBefore = app.setBloom(settings.bloomEnabled);
    PassRunner runnerBefore;
    if (settings.source == PassSource::Program)
        runnerBefore = app.setPassRunner(
            [&timer](FramePass pass, const std::function<void()>& work) { timer.time(pass, work); });
    else
        runnerBefore = app.setPassRunner([&timer, &floor](FramePass pass, const std::function<void()>&) {
            timer.time(pass, [&floor, pass] { floor.run(pass); });
        });

    RunTimes times;
    using Clock = std::chrono::steady_clock;
    for (int frame = 0; frame < settings.frameCount; ++frame) {
        const Clock::time_point start = Clock::now();
        drawBenchFrame(window, app);
        glFinish();
        times.frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        for (const auto& [pass, ms] : timer.endFrame())
            times.passMs[pass].push_back(ms);
    }

    // The app as the run found it: the timer and the floor passes may go before it does.
    app.setPassRunner(runnerBefore);
    app.setBloom(bloomBefore);
    return times;
}
