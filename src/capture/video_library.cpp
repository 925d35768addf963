// VideoEncoder::open: loads the video library the first time a video is
// opened and keeps it loaded until the program ends (an encoder may outlive
// any scope, and LeakSanitizer reads unloaded libraries' allocations badly).
#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "capture/video_encoder.h"

namespace {

namespace fs = std::filesystem;

const char* const libraryName = "libzidevev-video.so";

// Beside the executable, as built; then where the install puts it, relative
// to the executable, so that a moved installation still finds its own.
std::vector<fs::path> libraryCandidates()
{
    std::error_code failed;
    const fs::path executable = fs::read_symlink("/proc/self/exe", failed);
    if (failed)
        return {};
    const fs::path folder = executable.parent_path();
    return {folder / libraryName, (folder / ZIDEVEV_VIDEO_LIBRARY_DIR_FROM_BIN / libraryName).lexically_normal()};
}

// The library's entry point; null, with `error` saying why, when it cannot be loaded.
OpenVideoEncoder loadEntryPoint(std::string& error)
{
    const std::vector<fs::path> candidates = libraryCandidates();
    std::string lookedIn;
    for (const fs::path& candidate : candidates) {
        std::error_code failed;
        if (!fs::exists(candidate, failed)) {
            lookedIn += (lookedIn.empty() ? "" : " or ") + candidate.parent_path().string();
            continue;
        }
        void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            error = std::string("cannot load the video library: ") + dlerror();
            return nullptr;
        }
        if (void* entry = dlsym(library, videoEncoderEntryPoint))
            return reinterpret_cast<OpenVideoEncoder>(entry);
        error = "cannot load the video library: " + candidate.string() + " has no " + videoEncoderEntryPoint;
        return nullptr;
    }
    error = std::string("cannot load the video library: no ") + libraryName + " in " +
            (lookedIn.empty() ? "the program's folder" : lookedIn);
    return nullptr;
}

} // namespace

std::unique_ptr<VideoEncoder> VideoEncoder::open(const std::string& path, const VideoFormat& format, PictureSize size,
                                                 int framesPerSecond, std::string& error)
{
    static std::string loadError;
    static const OpenVideoEncoder openEncoder = loadEntryPoint(loadError);
    if (openEncoder == nullptr) {
        error = loadError;
        return nullptr;
    }
    return std::unique_ptr<VideoEncoder>(openEncoder(path, format, size, framesPerSecond, error));
}
