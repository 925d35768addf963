/*
 * Checks that a path's ending alone selects the FFmpeg muxer, encoder and pixel format, and that a
 * path without a known ending gives a null pointer.
 */
#include <gtest/gtest.h>

#include "capture/video_format.h"

namespace {

TEST(VideoFormat, TheExtensionInAnyLetterCaseNamesContainerAndCodec)
{
    struct Case {
        const char* path;
        const char* muxer;
        const char* encoder;
        const char* pixelFormat;
    };
    const Case cases[] = {
        {"flight.mp4", "mp4", "libx264", "yuv420p"},
        {"videos/flight.webm", "webm", "libvpx-vp9", "yuv420p"},
        {"FLIGHT.MKV", "matroska", "ffv1", "bgr0"},
        {"docs.d/flight.WebP", "webp", "libwebp_anim", "bgra"},
        {"flight.mp4.gif", "gif", "gif", "pal8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const VideoFormat* format = videoFormatOf(c.path);
        // Stops the test here on null, since the lines below read through the pointer.
        ASSERT_NE(format, nullptr);
        EXPECT_STREQ(format->muxer, c.muxer);
        EXPECT_STREQ(format->encoder, c.encoder);
        EXPECT_STREQ(format->pixelFormat, c.pixelFormat);
    }
    // Only the last extension counts, it needs its dot, and a trailing slash spoils it.
    for (const char* path : {"flight.avi", "flight.mp4.txt", "mp4", "flight", "", "flight.gi", "flight.mkv/"})
        EXPECT_EQ(videoFormatOf(path), nullptr) << path;
    EXPECT_EQ(knownVideoExtensions(), ".mp4, .webm, .mkv, .webp, .gif");
}

} // namespace
