/*
 * Runs the live frame loop and owns what it needs. Each turn polls GLFW, gives the app the queued
 * events and the time step, carries out the requests it returns, then presents the picture. The
 * event queue is shared: GLFW and the cursor capture fill it, and the next frame empties it.
 */
#include "app/window_loop.h"

#include <cstdio>

#include "app/app.h"
#include "app/cursor_capture.h"
#include "app/frame_clock.h"
#include "app/frame_input.h"
#include "app/frame_presentation.h"
#include "app/stop_signals.h"
#include "app/window_events.h"
#include "capture/screenshot.h"

namespace {

void loop(GLFWwindow* window, const Options& options, App& app, WindowEvents& events)
{
    const StopSignals stopSignals;
    // Started after loading, so the first frame does not cover the start-up.
    FrameClock clock(glfwGetTime());
    while (!glfwWindowShouldClose(window)) {
        glfwPollEvents();
        const float frameTime = clock.step(glfwGetTime());
        const FrameRequests requests = app.frame(frameInputOf(window, frameTime, events.take()));
        // What the window is about to show.
        if (requests.screenshot)
            saveNumberedScreenshot(app.picture().source());
        // Unset leaves the cursor alone, while false is a request of its own.
        if (requests.captureCursor)
            captureCursor(window, *requests.captureCursor, events);
        if (requests.shareCommandLine) {
            glfwSetClipboardString(nullptr, requests.shareCommandLine->c_str());
            std::fprintf(stderr, "Copied to the clipboard: %s\n", requests.shareCommandLine->c_str());
        }
        presentFrame(window, app, options.logFrames);
        // Ends through the flag the close button sets, after presenting: with `options.frames` at
        // 3, the frame numbered 3 is still shown.
        if (requests.quit || stopSignals.received() || (options.frames && app.frameNumber() == *options.frames))
            glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
}

} // namespace

void runInWindow(GLFWwindow* window, const Options& options, const std::string& dataDir)
{
    {
        WindowEvents events(window);
        // Made before the scene: it loads the demo file, whose playback
        // starts with the first frame.
        InputController controller(options.demoFile);
        AppHost host;
        host.liveInput = true;
        host.panels = true;
        host.watchShaders = true;
        App app(dataDir, options.settings, std::move(controller), host, options.camera);
        loop(window, options, app, events);
        app.end();
    }
    // The block above has destroyed the app, then the events, while the window and its context
    // still existed.
    glfwTerminate();
}
