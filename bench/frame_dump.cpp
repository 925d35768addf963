/*
 * Replays the camera path from its start and writes each frame's picture to a numbered file,
 * stopping at the first failure; files already written stay.
 */
#include "frame_dump.h"

#include <cstdio>
#include <iostream>
#include <vector>

#include "capture/screenshot.h"
#include "frame_runs.h"

namespace {

// The frame's picture as a binary PPM.
bool writePicture(const std::string& path, const PictureSource& source)
{
    const std::vector<unsigned char> pixels = readPicture(source);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // P6 data is three bytes a pixel, so a picture of 4 by 2 needs 24 bytes after the header.
    const bool written = std::fprintf(file, "P6\n%d %d\n255\n", source.width, source.height) > 0 &&
                         std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    // fclose comes first so that the file is closed even after a failed write. It also flushes the
    // buffer, so a full disk may show only here.
    return std::fclose(file) == 0 && written;
}

} // namespace

bool dumpCameraPath(GLFWwindow* window, App& app, const std::string& cameraPath, int frameCount,
                    const std::string& directory)
{
    if (app.playFromStart(cameraPath) != PlaybackStart::Playing) {
        std::cerr << "zidevev-bench: cannot replay the camera path " << cameraPath << std::endl;
        return false;
    }
    for (int frame = 0; frame < frameCount; ++frame) {
        drawBenchFrame(window, app);
        char name[32];
        // Three digits are a minimum: frame 7 gives frame-007, frame 1000 gives frame-1000. The
        // directory must exist, as fopen creates none.
        std::snprintf(name, sizeof name, "/frame-%03d.ppm", frame);
        if (!writePicture(directory + name, app.picture().source())) {
            std::cerr << "zidevev-bench: cannot write " << directory + name << std::endl;
            return false;
        }
    }
    return true;
}
