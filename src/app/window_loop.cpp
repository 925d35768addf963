#include "app/window_loop.h"

#include <cstdio>

#include "app/app.h"
#include "app/window_events.h"
#include "capture/screenshot.h"

namespace {

// The settings panel frees the cursor for itself; captured again, the
// cursor is where the free one was, and that jump is no motion.
void freeCursor(GLFWwindow* window, bool free, WindowEvents& events)
{
    glfwSetInputMode(window, GLFW_CURSOR, free ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_DISABLED);
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    events.add(InputEvent::cursorJump(x, y));
}

void loop(GLFWwindow* window, const Options& options, App& app, WindowEvents& events)
{
    // Taken after loading, so the first frame does not cover the start-up.
    float previousTime = static_cast<float>(glfwGetTime());
    for (int frame = 1; !glfwWindowShouldClose(window); ++frame) {
        glfwPollEvents();
        const float now = static_cast<float>(glfwGetTime());
        const float frameTime = now - previousTime;
        previousTime = now;

        const FrameRequests requests = app.frame({frameTime, events.take()});
        // What the window is about to show.
        if (requests.screenshot)
            saveNumberedScreenshot(app.picture.source());
        if (requests.freeCursor)
            freeCursor(window, *requests.freeCursor, events);
        app.picture.showOnWindow();
        glfwSwapBuffers(window);
        if (options.logFrames)
            std::fprintf(stderr, "Frame %d shown\n", frame);
        if (requests.quit || (options.frames && frame == *options.frames))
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
        App app(dataDir, options.settings, std::move(controller), {true, window, true});
        loop(window, options, app, events);
    }
    glfwTerminate();
}
