#include "video_runs.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "capture/video_capture.h"
#include "frame_runs.h"

namespace {

// The mean wall time of a frame over the whole run, from the first frame to
// everything drawn and, with a capture, the video finished. Empty when the
// camera path cannot be replayed or the video fails.
std::optional<double> timeRun(GLFWwindow* window, App& app, const std::string& cameraPath, int frameCount,
                              VideoCapture* capture)
{
    if (app.playFromStart(cameraPath) != PlaybackStart::Playing)
        return std::nullopt;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < frameCount; ++frame) {
        drawBenchFrame(window, app);
        // Read back as the program reads a video's frames: from the frame's picture.
        if (capture != nullptr)
            capture->captureFrame();
    }
    std::string error;
    if (capture != nullptr)
        error = capture->finish();
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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

std::optional<VideoTimes> measureVideo(GLFWwindow* window, App& app, const std::string& cameraPath, int frameCount)
{
    VideoTimes times;
    const std::optional<double> plain = timeRun(window, app, cameraPath, frameCount, nullptr);
    if (!plain)
        return std::nullopt;
    times.plainMs = *plain;

    TemporaryFolder folder;
    const PictureSource picture = app.picture().source();
    const PictureSize size{picture.width, picture.height};
    std::string error;
    std::unique_ptr<VideoWriter> writer =
        VideoWriter::start(folder.path + "/flight.mp4", size, fixedFramesPerSecond, error);
    if (writer == nullptr) {
        std::cerr << "zidevev-bench: cannot write the video: " << error << std::endl;
        return std::nullopt;
    }
    VideoCapture capture(std::move(writer), picture);
    const std::optional<double> encoding = timeRun(window, app, cameraPath, frameCount, &capture);
    if (!encoding)
        return std::nullopt;
    times.encodingMs = *encoding;
    return times;
}
