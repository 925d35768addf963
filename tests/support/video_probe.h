#pragma once

#include <string>
#include <vector>

// What a video file holds, read by FFmpeg's own command-line tools (and by
// ImageMagick for animated WebP, which this FFmpeg cannot decode).

struct VideoFacts {
    std::string codec;       // "h264", "vp9", "ffv1", "gif"
    std::string pixelFormat; // as decoded: "yuv420p", "bgr0"...
    std::string frameRate;   // "60/1"
    int width = 0;
    int height = 0;
    int frames = -1; // every frame decoded and counted; -1 when the file cannot be read
};

// The first video stream as ffprobe sees it.
VideoFacts probeVideo(const std::string& path);

// The pictures of an animated WebP or GIF as ImageMagick reads them: width
// and height of each, "1280 960" (empty when the file cannot be read).
std::vector<std::string> animationFrameSizes(const std::string& path);

// Every frame decoded to RGB (top row first) by ffmpeg, one after the other;
// empty when the file cannot be decoded.
std::vector<std::vector<unsigned char>> decodeVideoFrames(const std::string& path, int width, int height);
// The same by ImageMagick, each frame of an animated WebP or GIF whole.
std::vector<std::vector<unsigned char>> decodeAnimationFrames(const std::string& path, int width, int height);
