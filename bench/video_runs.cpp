#include "video_runs.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/demo_main.h"
#include "capture/video_capture.h"
#include "frame_runs.h"
#include "gl/render_size.h"
#include "panels/panels.h"

namespace {

// The mean wall time of a frame over the whole run, from the first frame to
// everything drawn and, with a capture, the video finished. Empty when the
// camera path cannot be replayed or the video fails.
std::optional<double> timeRun(GLFWwindow* window, InputController& inputController, Scene& scene,
                              const std::string& cameraPath, int frameCount, VideoCapture* capture)
{
    if (startCameraPath(inputController, cameraPath) != PathProblem::None)
        return std::nullopt;
    // Read back where the program reads it: after the composite, before the swap.
    if (capture != nullptr)
        scene.runPass = [capture](FramePass pass, const std::function<void()>& work) {
            work();
            if (pass == FramePass::Composite)
                capture->captureFrame();
        };
    // Never shown: F1 has no part in a benchmark.
    Panels panels(window);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < frameCount; ++frame) {
        glfwPollEvents();
        pinRunSwitches(inputController, false);
        runFrame(window, inputController, scene, panels, nullptr, fixedFrameTime);
    }
    std::string error;
    if (capture != nullptr)
        error = capture->finish();
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    scene.runPass = runUntimed;
    if (!error.empty()) {
        std::cerr << "zidevev-bench: cannot write the video: " << error << std::endl;
        return std::nullopt;
    }
    return ms / frameCount;
}

// A fresh folder for the benchmark's video, removed with it.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zidevev-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path;
};

} // namespace

std::optional<VideoTimes> measureVideo(GLFWwindow* window, InputController& inputController, Scene& scene,
                                       const std::string& cameraPath, int frameCount)
{
    VideoTimes times;
    const std::optional<double> plain = timeRun(window, inputController, scene, cameraPath, frameCount, nullptr);
    if (!plain)
        return std::nullopt;
    times.plainMs = *plain;

    TemporaryFolder folder;
    const PictureSize size{windowFramebufferSize.width, windowFramebufferSize.height};
    std::string error;
    std::unique_ptr<VideoWriter> writer =
        VideoWriter::start(folder.path + "/flight.mp4", size, fixedFramesPerSecond, error);
    if (writer == nullptr) {
        std::cerr << "zidevev-bench: cannot write the video: " << error << std::endl;
        return std::nullopt;
    }
    VideoCapture capture(std::move(writer), size);
    const std::optional<double> encoding = timeRun(window, inputController, scene, cameraPath, frameCount, &capture);
    if (!encoding)
        return std::nullopt;
    times.encodingMs = *encoding;
    return times;
}
