#pragma once

#include <string>

// The kinds of video file the program writes, chosen by the file's extension.
// Only FFmpeg's names of things: the calls that use them stay in the encoder.
struct VideoFormat {
    const char* extension;      // lower case, with its dot
    const char* muxer;          // the container
    const char* encoder;        // the codec's encoder
    const char* pixelFormat;    // the pictures as the encoder takes them
    const char* encoderOptions; // "name=value:name=value", or empty
    const char* muxerOptions;   // the same, for the container
};

// The format for `path`'s extension, in any letter case; null for any other.
const VideoFormat* videoFormatOf(const std::string& path);

// ".mp4, .webm, .mkv, .webp, .gif": the extensions videoFormatOf knows.
std::string knownVideoExtensions();
