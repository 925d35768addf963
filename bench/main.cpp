// The benchmark: the program's own start-up and frame, timed, against the
// cheapest passes that do the same work on the same targets in the same run,
// and the frame with and without encoding a video.
// Progress and GL messages go to standard error; standard output holds the
// table and, on its last line, the same figures as JSON. With --dump-frames
// it writes the camera path's frames as images instead of timing them.
#include <chrono>
#include <iostream>
#include <optional>
#include <sys/resource.h>

#include "app/app.h"
#include "memory/freed_memory.h"
#include "app/window.h"
#include "command_line.h"
#include "floor_passes.h"
#include "frame_dump.h"
#include "frame_runs.h"
#include "line_clock.h"
#include "passes/pass_timer.h"
#include "report.h"
#include "startup/data_dir.h"
#include "stream_redirect.h"
#include "video_runs.h"

namespace {

double peakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The runs of the camera path: bloom off, bloom on, the floors, then the pair
// without and with a video. Empty when a run cannot start.
std::optional<BenchResults> measureFrames(GLFWwindow* window, App& app, const std::string& dataDir,
                                          const std::string& cameraPath, int frameCount)
{
    FloorPasses floor(app, dataDir);
    if (!floor.loaded()) {
        std::cerr << "zidevev-bench: the floor programs in bench/shaders/ could not be read" << std::endl;
        return std::nullopt;
    }
    PassTimer timer;
    const auto run = [&](PassSource source, bool bloomEnabled) {
        return runCameraPath(window, app, timer, floor, {cameraPath, frameCount, source, bloomEnabled});
    };
    std::optional<RunTimes> bloomOff = run(PassSource::Program, false);
    std::optional<RunTimes> bloomOn = run(PassSource::Program, true);
    // Bloom on, so the blur's place in the frame is taken by its floor.
    std::optional<RunTimes> floorRun = run(PassSource::Floor, true);
    if (!bloomOff || !bloomOn || !floorRun) {
        std::cerr << "zidevev-bench: cannot read the camera path " << cameraPath << std::endl;
        return std::nullopt;
    }
    const std::optional<VideoTimes> video = measureVideo(window, app, cameraPath, frameCount);
    if (!video)
        return std::nullopt;
    BenchResults results;
    results.cameraPath = cameraPath;
    results.frameCount = frameCount;
    results.bloomOff = *bloomOff;
    results.bloomOn = *bloomOn;
    results.floor = *floorRun;
    results.video = *video;
    return results;
}

// The one line that says why the camera path cannot be replayed.
void reportPathProblem(PlaybackStart problem, const std::string& cameraPath)
{
    std::cerr << "zidevev-bench: ";
    if (problem == PlaybackStart::NoSample)
        std::cerr << "the camera path " << cameraPath << " holds no usable sample";
    else
        std::cerr << "cannot read the camera path " << cameraPath;
    std::cerr << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<BenchOptions> options = parseCommandLine(argc, argv);
    if (!options) {
        std::cerr << usageLine;
        return 2;
    }

    StartupMarks marks;
    marks.start = LineClock::Clock::now();
    keepFreedMemoryForReuse(); // as the program's start does
    // The program's progress lines are timed on their way to standard error.
    LineClock lineClock(std::cerr.rdbuf());
    StreamRedirect coutToClock(std::cout, &lineClock);
    std::ostream report(coutToClock.original());

    // The program's data with the benchmark's own files, found as the program finds its data.
    const std::string dataDir = locateDataDir({"shaders", "models", "bench"});
    const std::string cameraPath =
        options->cameraPath.empty() ? dataFile(dataDir, defaultCameraPath) : options->cameraPath;

    // The program's start-up, as its main runs it.
    GLFWwindow* window = createWindow();
    if (window == nullptr) {
        std::cerr << "zidevev-bench: no window with an OpenGL 4.3 context" << std::endl;
        return 1;
    }
    // The controller plays the camera path; checked before the long part of
    // the start-up, so a run with a wrong recording fails at once.
    InputController controller(cameraPath);
    const PlaybackStart problem = cameraPathLoaded(controller);
    if (problem != PlaybackStart::Playing) {
        reportPathProblem(problem, cameraPath);
        glfwTerminate();
        return 1;
    }
    const int frameCount = options->frameCount.value_or(framesToPlayThrough(controller));

    int status = 1;
    {
        marks.sceneStart = LineClock::Clock::now();
        Settings settings = options->settings;
        settings.bloom = false; // each run's own
        App app(dataDir, settings, std::move(controller), AppHost{});
        marks.sceneEnd = LineClock::Clock::now();
        drawBenchFrame(window, app);
        glFinish();
        marks.firstFrame = LineClock::Clock::now();

        if (!options->dumpDirectory.empty()) {
            status = dumpCameraPath(window, app, cameraPath, frameCount, options->dumpDirectory) ? 0 : 1;
        } else if (std::optional<BenchResults> results =
                       measureFrames(window, app, dataDir, cameraPath, frameCount)) {
            results->setOptions = setOptions(settings);
            results->startup = splitStartup(marks, lineClock.lines);
            results->peakResidentMb = peakResidentMb();
            printTable(report, *results);
            printJson(report, *results);
            status = 0;
        }
    }
    glfwTerminate();
    return status;
}
