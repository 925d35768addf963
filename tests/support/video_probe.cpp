/*
 * Runs FFmpeg's and ImageMagick's command-line tools on a file and turns their output into values
 * that tests can compare. Facts and sizes are parsed from the text the tools print. Pictures go
 * through a raw file in a temporary directory, which rawFrames cuts into frames of equal size.
 */
#include "support/video_probe.h"

#include <cstdio>
#include <sstream>

#include "support/program_run.h"
#include "support/temp_dir.h"

VideoFacts probeVideo(const std::string& path)
{
    std::istringstream fields(commandOutput(
        "ffprobe -v error -count_frames -select_streams v:0 "
        "-show_entries stream=codec_name,pix_fmt,r_frame_rate,width,height,nb_read_frames -of default=nw=1 '" +
        path + "' 2>/dev/null"));
    // When ffprobe prints nothing, the loop below sets nothing and frames keeps its -1.
    VideoFacts facts;
    std::string line;
    while (std::getline(fields, line)) {
        // With nw=1 each line is a bare key=value, such as "width=1280"; the keys are told apart
        // by name, so their order does not matter.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "codec_name")
            facts.codec = value;
        else if (key == "pix_fmt")
            facts.pixelFormat = value;
        else if (key == "r_frame_rate")
            facts.frameRate = value;
        else if (key == "width")
            facts.width = std::atoi(value.c_str());
        else if (key == "height")
            facts.height = std::atoi(value.c_str());
        else if (key == "nb_read_frames")
            facts.frames = std::atoi(value.c_str());
    }
    return facts;
}

std::vector<std::string> animationFrameSizes(const std::string& path)
{
    return splitLines(commandOutput("identify -format '%W %H\\n' '" + path + "' 2>/dev/null"));
}

namespace {

// Runs a command that writes raw RGB frames to `raw` and splits them up.
std::vector<std::vector<unsigned char>> rawFrames(const std::string& command, const std::string& raw, int width,
                                                  int height)
{
    std::vector<std::vector<unsigned char>> frames;
    if (shell(command + " >/dev/null 2>&1") != 0)
        return frames;
    const std::string bytes = readFile(raw);
    // Three bytes a pixel, without padding or headers: a 4 by 2 picture takes 24 bytes, so 50
    // bytes give two frames and the last 2 are dropped. A width or height of 0 gives no frames,
    // where the loop would otherwise never advance.
    const size_t frameBytes = size_t(width) * size_t(height) * 3;
    for (size_t at = 0; frameBytes > 0 && at + frameBytes <= bytes.size(); at += frameBytes)
        frames.emplace_back(bytes.begin() + long(at), bytes.begin() + long(at + frameBytes));
    return frames;
}

} // namespace

std::vector<std::vector<unsigned char>> decodeVideoFrames(const std::string& path, int width, int height)
{
    // The directory must outlive the call below, which reads the raw file into memory before dir
    // removes it.
    TempDir dir;
    const std::string raw = dir.file("frames.rgb");
    return rawFrames("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt rgb24 '" + raw + "'", raw, width, height);
}

std::vector<std::vector<unsigned char>> decodeAnimationFrames(const std::string& path, int width, int height)
{
    TempDir dir;
    const std::string raw = dir.file("frames.rgb");
    // An animation may store only the part of a picture that changed; -coalesce fills each one out
    // to the whole canvas, so that all have the size rawFrames cuts by. -depth 8 keeps a channel
    // to one byte.
    return rawFrames("convert '" + path + "' -coalesce -depth 8 'rgb:" + raw + "'", raw, width, height);
}
