/*
 * Turns finished pictures into a video file without making the renderer wait for each encode.
 * start opens the encoder on a temporary file and the constructor launches one thread. From then
 * on add puts pictures into a bounded queue, and encodeQueued takes them out in order. A single
 * mutex and condition variable serve both sides. Ending goes through stopThread, since the encoder
 * may be finished or destroyed only after the thread has been joined.
 */
#include "capture/video_writer.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "capture/screenshot.h"

namespace {

// Pictures of 1280 x 960 take 3.7 MB each: a few are enough to ride out an
// encoder that is slower for some frames than for others.
constexpr size_t queueCapacity = 3;

// Makes a new empty file beside `path` with a name of its own; empty on
// failure, with `error` set. Its mode is what a new file gets under the
// umask, as the video's would have been.
std::string makeTemporaryFile(const std::string& path, std::string& error)
{
    // mkstemp rewrites the six X's in place, so it needs a writable buffer ending in a null byte:
    // "clip.mp4" becomes "clip.mp4.tmp-" and six characters. Staying in the same folder keeps the
    // later rename within one file system.
    std::vector<char> name(path.begin(), path.end());
    const std::string suffix = ".tmp-XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    const int file = mkstemp(name.data());
    if (file < 0) {
        error = std::string("cannot make a file there: ") + std::strerror(errno);
        return "";
    }
    // mkstemp makes the file private to its owner. The umask can only be read by setting it, so it
    // is set and put straight back; a mask of 022 then gives mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(file, 0666 & ~mask);
    close(file);
    return name.data();
}

} // namespace

// The mutex guards pictures, closing and failure. The one condition variable signals pictures
// added, room made, closing and failure, so each waiter tests its own condition again.
struct VideoWriter::Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<unsigned char>> pictures;
    bool closing = false;
    std::string failure;
    std::thread thread;
};

VideoWriter::VideoWriter(std::unique_ptr<VideoEncoder> encoder_, std::string path_, std::string temporaryPath_)
    : encoder(std::move(encoder_)), path(std::move(path_)), temporaryPath(std::move(temporaryPath_)),
      queue(std::make_unique<Queue>())
{
    queue->thread = std::thread([this] { encodeQueued(); });
}

VideoWriter::~VideoWriter()
{
    if (finished)
        return;
    // The thread may be inside encoder->add, so it is joined before the encoder goes.
    stopThread(/*dropQueued=*/true);
    encoder.reset(); // closes the file
    unlink(temporaryPath.c_str());
}

std::unique_ptr<VideoWriter> VideoWriter::start(const std::string& path, PictureSize size, int framesPerSecond,
                                                std::string& error)
{
    const VideoFormat* format = videoFormatOf(path);
    if (format == nullptr) {
        error = "not a known video format (" + knownVideoExtensions() + ")";
        return nullptr;
    }
    const std::string temporaryPath = makeTemporaryFile(path, error);
    if (temporaryPath.empty())
        return nullptr;
    // The format is passed along because the temporary name no longer ends in the video's
    // extension.
    std::unique_ptr<VideoEncoder> encoder = VideoEncoder::open(temporaryPath, *format, size, framesPerSecond, error);
    if (encoder == nullptr) {
        unlink(temporaryPath.c_str());
        return nullptr;
    }
    return std::unique_ptr<VideoWriter>(new VideoWriter(std::move(encoder), path, temporaryPath));
}

PictureSize VideoWriter::videoSize() const
{
    return encoder->videoSize();
}

void VideoWriter::encodeQueued()
{
    std::unique_lock<std::mutex> lock(queue->mutex);
    for (;;) {
        // Closing alone does not end the loop: pictures still queued are encoded first.
        queue->changed.wait(lock, [this] { return !queue->pictures.empty() || queue->closing; });
        if (queue->pictures.empty())
            return;
        // Taken out before unlocking, so the caller can refill the queue during the slow encode.
        // Three pictures may wait while a fourth is encoded, about 15 MB at 1280 x 960.
        const std::vector<unsigned char> picture = std::move(queue->pictures.front());
        queue->pictures.pop_front();
        queue->changed.notify_all();
        lock.unlock();
        std::string error = encoder->add(picture.data());
        lock.lock();
        if (!error.empty()) {
            queue->failure = std::move(error);
            queue->pictures.clear();
            // Wakes a caller waiting in add, which then sees the failure and returns false.
            queue->changed.notify_all();
            return;
        }
    }
}

bool VideoWriter::add(std::vector<unsigned char> rgb)
{
    std::unique_lock<std::mutex> lock(queue->mutex);
    queue->changed.wait(lock, [this] {
        return queue->pictures.size() < queueCapacity || !queue->failure.empty();
    });
    if (!queue->failure.empty())
        return false;
    queue->pictures.push_back(std::move(rgb));
    queue->changed.notify_all();
    return true;
}

std::string VideoWriter::failure() const
{
    const std::lock_guard<std::mutex> lock(queue->mutex);
    return queue->failure;
}

void VideoWriter::stopThread(bool dropQueued)
{
    {
        const std::lock_guard<std::mutex> lock(queue->mutex);
        // Set under the mutex, so the thread cannot miss it between testing its condition and
        // going to sleep.
        queue->closing = true;
        if (dropQueued)
            queue->pictures.clear();
    }
    queue->changed.notify_all();
    if (queue->thread.joinable())
        queue->thread.join();
}

std::string VideoWriter::finish()
{
    stopThread(/*dropQueued=*/false);
    // Read without the lock, as the joined thread can no longer write it.
    std::string error = queue->failure;
    if (error.empty())
        error = encoder->finish();
    if (error.empty() && std::rename(temporaryPath.c_str(), path.c_str()) != 0)
        error = std::string("cannot give the file its name: ") + std::strerror(errno);
    if (!error.empty()) {
        encoder.reset();
        unlink(temporaryPath.c_str());
    }
    // Set after a failure too, as the clean-up is then already done and the destructor has nothing
    // left to do.
    finished = true;
    return error;
}

bool canWriteVideo(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path file(path);
    // A bare "clip.mp4" has no parent path, so the current folder is tested. Making and renaming
    // entries in a folder takes both write and search permission.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code failed;
    return canWriteFile(path) && fs::is_directory(folder, failed) && access(folder.c_str(), W_OK | X_OK) == 0;
}
