#include "capture/video_format.h"

#include <cctype>

namespace {

// H.264 and VP9 are set to encode quickly on one thread at a quality that
// hides their loss; FFV1 keeps every byte of the RGB picture; the WebP and
// GIF are for web pages and loop for ever (libwebp turns RGB into its own
// YUV; the GIF gets a fixed palette).
const VideoFormat videoFormats[] = {
    {".mp4", "mp4", "libx264", "yuv420p", "preset=superfast:tune=zerolatency:crf=20", ""},
    {".webm", "webm", "libvpx-vp9", "yuv420p", "deadline=realtime:cpu-used=8:crf=32:b=0", ""},
    {".mkv", "matroska", "ffv1", "bgr0", "", ""},
    {".webp", "webp", "libwebp_anim", "bgra", "quality=75", "loop=0"},
    {".gif", "gif", "gif", "pal8", "", "loop=0"},
};

bool endsWithIgnoringCase(const std::string& text, const std::string& end)
{
    if (text.size() < end.size())
        return false;
    for (size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i])
            return false;
    return true;
}

} // namespace

const VideoFormat* videoFormatOf(const std::string& path)
{
    for (const VideoFormat& format : videoFormats)
        if (endsWithIgnoringCase(path, format.extension))
            return &format;
    return nullptr;
}

std::string knownVideoExtensions()
{
    std::string list;
    for (const VideoFormat& format : videoFormats)
        list += (list.empty() ? "" : ", ") + std::string(format.extension);
    return list;
}
