#pragma once

#include <memory>
#include <string>

#include "capture/video_format.h"

struct PictureSize {
    int width = 0;
    int height = 0;
};

// One video file written picture by picture, on the calling thread. The
// encoder is FFmpeg's, in a library of its own (libzidevev-video.so) that is
// loaded the first time a video is opened, so that a run that makes no video
// maps none of FFmpeg. The codec runs on the calling thread alone (no threads
// of its own), so that the renderer keeps the machine's other cores.
class VideoEncoder {
public:
    // Opens `path` (made, or emptied) for a video of pictures of `size` shown
    // `framesPerSecond` a second, and writes the container's header. Null,
    // with `error` saying why, when any step fails, the library included.
    static std::unique_ptr<VideoEncoder> open(const std::string& path, const VideoFormat& format, PictureSize size,
                                              int framesPerSecond, std::string& error);
    virtual ~VideoEncoder() = default;

    // The video's size: the pictures' size, less an odd last column or row
    // where the codec's 4:2:0 layout needs even sizes.
    virtual PictureSize videoSize() const = 0;

    // Encodes the next picture: RGB rows, top row first, of the size given to
    // open. Empty, or why it failed.
    virtual std::string add(const unsigned char* rgb) = 0;

    // Drains the codec, writes the container's end and closes the file.
    // Empty, or why it failed.
    virtual std::string finish() = 0;
};

// The function the video library exports under videoEncoderEntryPoint: what
// VideoEncoder::open does, with the library loaded.
using OpenVideoEncoder = VideoEncoder* (*)(const std::string& path, const VideoFormat& format, PictureSize size,
                                           int framesPerSecond, std::string& error);
constexpr const char* videoEncoderEntryPoint = "zidevevOpenVideoEncoder";
