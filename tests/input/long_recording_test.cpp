/*
 * Records a demo of ten thousand frames through the controller fixture, plays it back, and checks
 * that what was loaded matches what was recorded. R opens the recording on the first frame and
 * closes it after the last, then P loads it. Key patterns come from the frame number, so expected
 * keys are computed again, not stored.
 */
#include <gtest/gtest.h>

#include "controller_fixture.h"

namespace {

using LongRecording = ControllerTest;

// The movement keys, in binding order; bit i of a frame's number holds key i down.
const int movementKeys[] = {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S, GLFW_KEY_D, GLFW_KEY_SPACE, GLFW_KEY_LEFT_CONTROL};

// Only the low six bits count, so the pattern repeats every 64 frames: frame 5 (binary 101) gives
// W and S. The keys come out in binding order, which the vector comparisons rely on.
std::vector<int> keysOfFrame(int frameNumber)
{
    std::vector<int> keys;
    for (int i = 0; i < 6; ++i)
        if (frameNumber & (1 << i))
            keys.push_back(movementKeys[i]);
    return keys;
}

TEST_F(LongRecording, TenThousandSamplesAreSavedWithRAndLoadedBackWholeWithP)
{
    const int sampleCount = 10000;
    start();
    testing::internal::CaptureStderr();
    for (int k = 0; k < sampleCount; ++k) {
        // Whole cursor positions, negative ones too, so that the file holds them exactly.
        fake.x = double(k % 2001 - 1000);
        fake.y = double(-(k * 7 % 1501) + 750);
        const std::vector<int> down = keysOfFrame(k);
        std::set<int> keys(down.begin(), down.end());
        if (k == 0)
            keys.insert(GLFW_KEY_R);
        frame(1.0f / 60.0f, keys);
    }
    frame(1.0f / 60.0f, {GLFW_KEY_R});
    // A copy, since loading refills the controller's demo.
    const std::vector<DemoFrame> recorded = controller->demo().frames();
    ASSERT_EQ(recorded.size(), size_t(sampleCount));
    for (int k = 0; k < sampleCount; ++k)
        ASSERT_EQ(recorded[size_t(k)].keys, keysOfFrame(k)) << k;

    // Lets R go before P is pressed.
    frame(1.0f / 60.0f);
    frame(1.0f / 60.0f, {GLFW_KEY_P});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "recording...\nstopped recording\nStarting playback...\nloading demo...\n");
    ASSERT_TRUE(controller->demo().playing());
    const std::vector<DemoFrame>& loaded = controller->demo().frames();
    ASSERT_EQ(loaded.size(), recorded.size());
    for (size_t k = 0; k < loaded.size(); ++k) {
        SCOPED_TRACE(k);
        // "%f" keeps six decimals of the time.
        EXPECT_NEAR(loaded[k].time, recorded[k].time, 1e-6f);
        EXPECT_EQ(loaded[k].x, recorded[k].x);
        EXPECT_EQ(loaded[k].y, recorded[k].y);
        EXPECT_EQ(loaded[k].keys, recorded[k].keys);
        // Stops at the first bad sample instead of printing thousands.
        if (HasFailure())
            break;
    }
}

} // namespace
