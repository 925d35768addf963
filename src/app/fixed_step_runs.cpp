/*
 * Draws a set number of frames at a constant time step and saves the last one as a picture, or all
 * of them as a video. prepareFixedStepRun settles the frame count and the recording, or sets
 * failedStatus. runFixedStep then moves the recording out of the run, so a FixedStepRun serves for
 * one run. The video's loop and its key and signal handlers meet only in two flags, GLFW's close
 * flag and stopSignalled, which the loop reads between frames.
 */
#include "app/fixed_step_runs.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <unistd.h>

#include "app/app.h"
#include "app/frame_input.h"
#include "app/frame_presentation.h"
#include "capture/screenshot.h"
#include "capture/video_capture.h"
#include "capture/video_progress.h"
#include "capture/video_writer.h"
#include "input/demo_length.h"
#include "input/recording_once.h"

namespace {

// Esc ends a video early, as the window's close button does; no other key acts.
void escapeEndsTheRun(GLFWwindow* window, int key, int, int action, int)
{
    // Only the flag is set here; runVideo sees it after the poll that delivered the key, with the
    // current frame already captured.
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS)
        glfwSetWindowShouldClose(window, GLFW_TRUE);
}

// Ctrl+C or a polite kill end a video early too: the frames drawn so far are
// still a video, and no temporary file is left behind.
volatile std::sig_atomic_t stopSignalled = 0;

// A signal handler may do very little, so it just sets the flag, and the frame being drawn is
// still finished.
void stopOnSignal(int)
{
    stopSignalled = 1;
}

// Tests existence, not the right to read: a demo file that is there but unreadable still goes on
// to playOnce.
bool fileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// Doesn't leave the caller, which must return the run itself.
void fail(FixedStepRun& run, const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    run.failedStatus = 1;
}

// Seconds per frame, for a rate above 0: 50 frames per second give 0.02.
float stepOf(const Options& options)
{
    return 1.0f / float(options.framesPerSecond);
}

// The picture after the last frame.
int runScreenshot(GLFWwindow* window, const Options& options, FixedStepRun& run, App& app)
{
    int error = 0;
    for (int frame = 1; frame <= run.frames; ++frame) {
        // Keeps the window answering the server and its size current.
        glfwPollEvents();
        app.frame(fixedStepInputOf(window, stepOf(options)));
        // Earlier frames are drawn only to bring the scene to this one; with 30 frames, frames 1
        // to 29 are shown and not written.
        if (frame == run.frames)
            error = writePicturePng(options.screenshotFile, app.picture().source(), /*mustBeNew=*/false);
        presentFrame(window, app, options.logFrames);
    }
    reportScreenshot(options.screenshotFile, error);
    return error == 0 ? 0 : 1;
}

// The video of the picture's size, or null after the line that says why not.
std::unique_ptr<VideoCapture> startVideo(const std::string& path, const PictureSource& picture, int framesPerSecond)
{
    const PictureSize size{picture.width, picture.height};
    std::string error;
    std::unique_ptr<VideoWriter> writer = VideoWriter::start(path, size, framesPerSecond, error);
    if (writer == nullptr) {
        std::fprintf(stderr, "Couldn't save the video to %s: %s\n", path.c_str(), error.c_str());
        return nullptr;
    }
    const PictureSize videoSize = writer->videoSize();
    // Differing sizes are told but are no failure; the video goes on at the writer's size.
    if (videoSize.width != size.width || videoSize.height != size.height)
        std::fprintf(stderr, "The picture is %d x %d; the video is %d x %d, as its codec needs even sizes\n",
                     size.width, size.height, videoSize.width, videoSize.height);
    // The capture takes over the writer, so finishing the video goes through the capture alone.
    return std::make_unique<VideoCapture>(std::move(writer), picture);
}

// Draws, captures and shows each frame in turn, then finishes the file whichever way the loop
// ended. A run stopped early still returns 0 if its video was saved.
int runVideo(GLFWwindow* window, const Options& options, FixedStepRun& run, App& app)
{
    const std::string& path = options.videoFile;
    // Every frame has the first one's size.
    glfwSetWindowAttrib(window, GLFW_RESIZABLE, GLFW_FALSE);
    glfwSetKeyCallback(window, escapeEndsTheRun);
    // Takes in a size change still pending before the first frame fixes the video's size.
    glfwPollEvents();
    VideoProgress progress(run.frames, isatty(fileno(stderr)) != 0);
    // The handlers stay until finish() has returned, so a Ctrl+C while the file is being completed
    // sets the flag instead of killing the program.
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);

    using Clock = std::chrono::steady_clock;
    // Real time, for the progress line only; the frames' step doesn't depend on how long drawing
    // takes.
    const Clock::time_point start = Clock::now();
    std::unique_ptr<VideoCapture> capture;
    bool stoppedEarly = false;
    for (int frame = 1; frame <= run.frames; ++frame) {
        app.frame(fixedStepInputOf(window, stepOf(options)));
        // The first frame's picture sizes the video.
        if (!capture && !(capture = startVideo(path, app.picture().source(), options.framesPerSecond)))
            break;
        // Leaves without a message: the reason printed below is the one finish() returns.
        if (!capture->captureFrame())
            break;
        presentFrame(window, app, options.logFrames);
        std::fputs(progress.after(frame, std::chrono::duration<double>(Clock::now() - start).count()).c_str(),
                   stderr);
        glfwPollEvents();
        if (glfwWindowShouldClose(window) || stopSignalled) {
            // A stop during the last frame loses nothing: frame 120 of 300 counts as early, 300 of
            // 300 doesn't.
            stoppedEarly = frame < run.frames;
            break;
        }
    }
    const std::string error = capture ? capture->finish() : std::string();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::fputs(progress.clear().c_str(), stderr);
    // No capture means that startVideo failed and has printed its line, so nothing more is said.
    if (!capture)
        return 1;
    if (!error.empty()) {
        std::fprintf(stderr, "Couldn't save the video to %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    // Counts the frames captured, not the turns of the loop.
    const std::string saved = savedVideoLine(path, capture->frames(), options.framesPerSecond);
    if (stoppedEarly)
        std::fprintf(stderr, "Stopped at frame %d of %d. %s\n", capture->frames(), run.frames, saved.c_str());
    else
        std::fprintf(stderr, "%s\n", saved.c_str());
    return 0;
}

} // namespace

FixedStepRun prepareFixedStepRun(const Options& options)
{
    FixedStepRun run;
    const bool video = !options.videoFile.empty();
    // Asked first, so that a path that can't be written ends the run before a recording is read. A
    // video file, when given, decides over the screenshot.
    if (video ? !canWriteVideo(options.videoFile) : !canWriteFile(options.screenshotFile)) {
        fail(run, std::string("Couldn't save the ") + (video ? "video to " + options.videoFile
                                                                : "picture to " + options.screenshotFile) +
                      ": cannot write there");
        return run;
    }
    // This default also serves a video without a recording.
    const int framesAsked = options.frames.value_or(defaultScreenshotFrames);
    // A screenshot left alone by a demo.txt in the working directory stays the README's first view.
    if (!options.demoGiven && !(video && fileExists(options.demoFile))) {
        run.frames = framesAsked;
        if (video)
            std::fprintf(stderr, "No recording in %s: the camera stays in the first view for %d frames\n",
                         options.demoFile.c_str(), run.frames);
        return run;
    }

    // A file named by --demo hasn't been looked for yet, so it may turn out to be missing here.
    RecordingOnce once = playOnce(options.demoFile);
    if (once.problem == RecordingOnce::Problem::Unreadable) {
        fail(run, "Couldn't read the recording " + options.demoFile);
        return run;
    }
    if (once.problem == RecordingOnce::Problem::NoSample) {
        fail(run, "The recording " + options.demoFile + " holds no usable sample");
        return run;
    }
    run.recording = std::move(once.controller);
    // Taken after the move, from the controller the run now owns.
    const Demo& recording = run.recording->demo();
    // A screenshot takes the frames asked; a video the whole recording, unless --frames is shorter.
    run.frames = framesAsked;
    // The limit is --frames or maxFrames, not framesAsked, whose default would cut a long
    // recording to a screenshot's length.
    if (video)
        run.frames = framesToPlayThrough(recording.frames(), stepOf(options), options.frames.value_or(maxFrames));
    return run;
}

int runFixedStep(GLFWwindow* window, const Options& options, FixedStepRun& run, const std::string& dataDir)
{
    // The inner block destroys the App before glfwTerminate() takes away the GL context that its
    // destructors need.
    int status = 0;
    {
        InputController controller = run.recording ? std::move(*run.recording) : InputController::withoutDemoFile();
        App app(dataDir, options.settings, std::move(controller), AppHost{}, options.camera);
        status = options.videoFile.empty() ? runScreenshot(window, options, run, app)
                                           : runVideo(window, options, run, app);
        app.end();
    }
    glfwTerminate();
    return status;
}
