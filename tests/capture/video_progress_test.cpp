/*
 * Checks the progress text shown while a video is written, with elapsed seconds passed in by hand,
 * so no test waits for a clock.
 */
#include <gtest/gtest.h>

#include "capture/video_progress.h"

namespace {

TEST(VideoProgress, ATerminalLineIsRewrittenInPlaceAFewTimesASecondAndClearedAtTheEnd)
{
    VideoProgress progress(100, /*terminal=*/true);
    EXPECT_EQ(progress.after(1, 0.2), "\rframe 1 of 100, 5.0 frames/s, 19.8 s left\033[K");
    // Only 0.2 s after the last shown line, so nothing is printed; 0.3 s after it, frame 3 is.
    EXPECT_EQ(progress.after(2, 0.4), "");
    // 3 frames in 0.5 s make 6 a second, and the 97 left take 97 / 6 = 16.2 s.
    EXPECT_EQ(progress.after(3, 0.5), "\rframe 3 of 100, 6.0 frames/s, 16.2 s left\033[K");
    EXPECT_EQ(progress.clear(), "\r\033[K");
}

TEST(VideoProgress, ElsewhereALineOfItsOwnAfterTheFirstFrameAndThenEveryFewSeconds)
{
    VideoProgress progress(100, /*terminal=*/false);
    EXPECT_EQ(progress.after(1, 0.25), "frame 1 of 100, 4.0 frames/s, 24.8 s left\n");
    EXPECT_EQ(progress.after(10, 2.5), "");
    // 4.75 s after the line at 0.25 s is still too soon; 5 s is enough.
    EXPECT_EQ(progress.after(20, 5.0), "");
    EXPECT_EQ(progress.after(21, 5.25), "frame 21 of 100, 4.0 frames/s, 19.8 s left\n");
    EXPECT_EQ(progress.clear(), "");
    // Nothing shown, nothing to clear.
    EXPECT_EQ(VideoProgress(5, true).clear(), "");
}

TEST(VideoProgress, TheTextsSayFrameRateTimeLeftAndLength)
{
    EXPECT_EQ(progressText(12, 120, 1.5), "frame 12 of 120, 8.0 frames/s, 13.5 s left");
    EXPECT_EQ(progressText(120, 120, 15.0), "frame 120 of 120, 8.0 frames/s, 0.0 s left");
    // A frame in no measurable time gives no rate to divide by.
    EXPECT_EQ(progressText(1, 10, 0.0), "frame 1 of 10");
    // The length is playing time, frames over rate: 30 / 60 = 0.50 s.
    EXPECT_EQ(savedVideoLine("flight.mkv", 30, 60), "Saved the video to flight.mkv: 30 frames, 0.50 s");
    EXPECT_EQ(savedVideoLine("one.gif", 1, 25), "Saved the video to one.gif: 1 frame, 0.04 s");
}

} // namespace
