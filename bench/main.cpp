// The benchmark: the program's own start-up and frame, timed, against the
// cheapest passes that do the same work on the same targets in the same run.
// Progress and GL messages go to standard error; standard output holds the
// table and, on its last line, the same figures as JSON.
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sys/resource.h>

#include "app/demo_main.h"
#include "app/scene.h"
#include "app/window.h"
#include "floor_passes.h"
#include "frame_runs.h"
#include "input/input_controller.h"
#include "input/mouse_button_callback.h"
#include "line_clock.h"
#include "pass_timer.h"
#include "report.h"
#include "stream_redirect.h"

namespace {

constexpr int defaultFrameCount = 120; // the camera path's length
constexpr long maxFrameCount = 100000;

const char* const usageLine = "usage: zidevev-bench [--frames N]   (N from 1 to 100000, default 120)\n";

// The frame count of the command line; empty when the command line is wrong.
std::optional<int> frameCountOf(int argc, char** argv)
{
    if (argc == 1)
        return defaultFrameCount;
    if (argc != 3 || std::strcmp(argv[1], "--frames") != 0)
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long count = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || errno != 0 || count < 1 || count > maxFrameCount)
        return std::nullopt;
    return int(count);
}

double peakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The three runs of the camera path. Empty when a run cannot start.
std::optional<BenchResults> measureFrames(GLFWwindow* window, InputController& inputController, Scene& scene,
                                          int frameCount)
{
    FloorPasses floor(scene);
    if (!floor.loaded()) {
        std::cerr << "zidevev-bench: the floor programs in bench/shaders/ could not be read" << std::endl;
        return std::nullopt;
    }
    PassTimer timer;
    const auto run = [&](PassSource source, bool bloomEnabled) {
        return runCameraPath(window, inputController, scene, timer, floor, source, bloomEnabled, frameCount);
    };
    std::optional<RunTimes> bloomOff = run(PassSource::Program, false);
    std::optional<RunTimes> bloomOn = run(PassSource::Program, true);
    // Bloom on, so the blur's place in the frame is taken by its floor.
    std::optional<RunTimes> floorRun = run(PassSource::Floor, true);
    if (!bloomOff || !bloomOn || !floorRun) {
        std::cerr << "zidevev-bench: cannot read the camera path " << cameraPathFile << std::endl;
        return std::nullopt;
    }
    BenchResults results;
    results.frameCount = frameCount;
    results.bloomOff = *bloomOff;
    results.bloomOn = *bloomOn;
    results.floor = *floorRun;
    return results;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<int> frameCount = frameCountOf(argc, argv);
    if (!frameCount) {
        std::cerr << usageLine;
        return 2;
    }

    StartupMarks marks;
    marks.start = LineClock::Clock::now();
    // The program's progress lines are timed on their way to standard error.
    LineClock lineClock(std::cerr.rdbuf());
    StreamRedirect coutToClock(std::cout, &lineClock);
    std::ostream report(coutToClock.original());

    // The program's start-up, as its main runs it.
    GLFWwindow* window = createWindow();
    if (window == nullptr) {
        std::cerr << "zidevev-bench: no window with an OpenGL 4.3 context" << std::endl;
        return 1;
    }
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    InputController inputController;
    // Checked before the long part of the start-up, so a run from the wrong
    // directory fails at once.
    if (!startCameraPath(inputController)) {
        std::cerr << "zidevev-bench: cannot read the camera path " << cameraPathFile
                  << " (run from the repository root)" << std::endl;
        glfwTerminate();
        return 1;
    }

    int status = 1;
    {
        marks.sceneStart = LineClock::Clock::now();
        Scene scene;
        marks.sceneEnd = LineClock::Clock::now();
        glfwPollEvents();
        runFrame(window, inputController, scene, fixedFrameTime);
        glFinish();
        marks.firstFrame = LineClock::Clock::now();

        std::optional<BenchResults> results = measureFrames(window, inputController, scene, *frameCount);
        if (results) {
            results->startup = splitStartup(marks, lineClock.lines);
            results->peakResidentMb = peakResidentMb();
            printTable(report, *results);
            printJson(report, *results);
            status = 0;
        }
        scene.models.deleteAll();
        glfwTerminate();
    }
    return status;
}
