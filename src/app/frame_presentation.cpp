/*
 * Copies the picture to the back buffer before swapping, so the log line follows the swap.
 */
#include "app/frame_presentation.h"

#include <cstdio>

#include "app/app.h"

void presentFrame(GLFWwindow* window, const App& app, bool logFrames)
{
    app.picture().showOnWindow();
    glfwSwapBuffers(window);
    if (logFrames)
        std::fprintf(stderr, "Frame %d shown\n", app.frameNumber());
}
