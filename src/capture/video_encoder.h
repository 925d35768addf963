#pragma once

#include <memory>
#include <string>

#include "capture/video_format.h"

struct PictureSize {
    int width = 0;
    int height = 0;
};

// One video file written by FFmpeg's libraries, picture by picture, on the
// calling thread. The codec runs on that thread alone (no threads of its own),
// so that the renderer keeps the machine's other cores.
class VideoEncoder {
public:
    // Opens `path` (made, or emptied) for a video of pictures of `size` shown
    // `framesPerSecond` a second, and writes the container's header. Null,
    // with `error` saying why, when any step fails.
    static std::unique_ptr<VideoEncoder> open(const std::string& path, const VideoFormat& format, PictureSize size,
                                              int framesPerSecond, std::string& error);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // The video's size: the pictures' size, less an odd last column or row
    // where the codec's 4:2:0 layout needs even sizes.
    PictureSize videoSize() const;

    // Encodes the next picture: RGB rows, top row first, of the size given to
    // open. Empty, or why it failed.
    std::string add(const unsigned char* rgb);

    // Drains the codec, writes the container's end and closes the file.
    // Empty, or why it failed.
    std::string finish();

private:
    struct Codec;
    explicit VideoEncoder(std::unique_ptr<Codec> codec);
    std::unique_ptr<Codec> codec;
};
