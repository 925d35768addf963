#include "frame_dump.h"

#include <cstdio>
#include <iostream>
#include <vector>

#include "app/demo_main.h"
#include "app/window.h"
#include "capture/screenshot.h"
#include "frame_runs.h"
#include "panels/panels.h"

namespace {

// The window's back buffer as a binary PPM.
bool writeBackBuffer(const std::string& path)
{
    const std::vector<unsigned char> pixels = readBackBuffer(windowWidth, windowHeight);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fprintf(file, "P6\n%d %d\n255\n", windowWidth, windowHeight) > 0 &&
                         std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

bool dumpCameraPath(GLFWwindow* window, InputController& inputController, Scene& scene,
                    const std::string& cameraPath, int frameCount, const std::string& directory)
{
    if (startCameraPath(inputController, cameraPath) != PathProblem::None) {
        std::cerr << "zidevev-bench: cannot replay the camera path " << cameraPath << std::endl;
        return false;
    }
    bool written = true;
    int frame = 0;
    // The composite has just drawn the frame into the back buffer: read it
    // there, before the swap leaves that buffer undefined.
    scene.runPass = [&](FramePass pass, const std::function<void()>& work) {
        work();
        if (pass != FramePass::Composite || !written)
            return;
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%03d.ppm", frame);
        written = writeBackBuffer(directory + name);
        if (!written)
            std::cerr << "zidevev-bench: cannot write " << directory + name << std::endl;
    };
    // Never shown: F1 has no part in the benchmark's pictures.
    Panels panels(window);
    for (; frame < frameCount && written; ++frame) {
        glfwPollEvents();
        pinRunSwitches(inputController, false);
        runFrame(window, inputController, scene, panels, nullptr, fixedFrameTime);
    }
    scene.runPass = runUntimed;
    return written;
}
