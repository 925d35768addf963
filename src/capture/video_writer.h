#pragma once

#include <memory>
#include <string>
#include <vector>

#include "capture/video_encoder.h"

// A video file written on a thread of its own, so that encoding does not hold
// up the renderer: pictures wait in a short queue, and only a full queue
// makes the caller wait. The file is written under a temporary name in the
// same folder and takes its own name only once it is complete, so a failed
// or abandoned video never leaves a half-written file under that name.
class VideoWriter {
public:
    // Starts a video of pictures of `size` at `framesPerSecond` in the format
    // that `path`'s extension names. Null, with `error` saying why, when the
    // file cannot be made or the encoder not started.
    static std::unique_ptr<VideoWriter> start(const std::string& path, PictureSize size, int framesPerSecond,
                                              std::string& error);
    // An unfinished video is abandoned: its temporary file is removed.
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    PictureSize videoSize() const;

    // Queues the next picture: RGB rows, top row first, of the size given to
    // start. False once writing has failed; failure() says why.
    bool add(std::vector<unsigned char> rgb);
    std::string failure() const;

    // Encodes what is queued, ends the file and gives it its name. Empty, or
    // why it failed (the temporary file is then removed).
    std::string finish();

private:
    struct Queue;
    VideoWriter(std::unique_ptr<VideoEncoder> encoder, std::string path, std::string temporaryPath);
    void encodeQueued();
    // Stops the thread once it has encoded what is queued, or at once when `dropQueued`.
    void stopThread(bool dropQueued);

    std::unique_ptr<VideoEncoder> encoder;
    std::string path;
    std::string temporaryPath;
    std::unique_ptr<Queue> queue;
    bool finished = false;
};

// Whether a video can be written to `path`: its folder exists and may be
// written (the video is made there and renamed), and the path is not a folder
// or a read-only file. Checked before the window opens.
bool canWriteVideo(const std::string& path);
