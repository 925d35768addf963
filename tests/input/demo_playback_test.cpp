#include <filesystem>

#include <gtest/gtest.h>

#include "controller_fixture.h"
#include "support/temp_dir.h"
#include "support/vector_near.h"

namespace {

// Where playback has moved the camera, summed over many steps in float.
constexpr float playedTolerance = 1e-5f;

const glm::vec3 startPosition(0.0f, 0.0f, 3.0f);

using DemoRecording = ControllerTest;
using DemoPlayback = ControllerTest;

TEST_F(DemoRecording, StoresOneSamplePerFrameFromThePressOfRAndSavesThemOnTheNext)
{
    start();
    testing::internal::CaptureStderr();
    fake.x = -312.6;
    fake.y = 40.2;
    frame(1.25f, {GLFW_KEY_R, GLFW_KEY_D, GLFW_KEY_W});
    fake.x = 100.75;
    fake.y = -20.5;
    frame(0.25f, {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_S});
    frame(0.5f);
    frame(0.5f, {GLFW_KEY_R}); // the stopping frame stores nothing
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "recording...\nstopped recording\n");
    EXPECT_EQ(readFile(demoPath()), "1.250000 -312 40 87 68\n"
                                    "1.500000 100 -20 83 341\n"
                                    "2.000000 100 -20\n");
    EXPECT_FALSE(std::filesystem::exists(demoPath() + ".tmp"));
    EXPECT_EQ(controller->demo().frames().size(), 3u); // kept after the save
    EXPECT_FALSE(controller->demo().recording());
}

TEST_F(DemoRecording, ANewRecordingStartsFromAnEmptyDemoAndAZeroClock)
{
    start();
    press(GLFW_KEY_R);
    press(GLFW_KEY_R);
    frame(0.3f);
    frame(0.2f, {GLFW_KEY_R});
    ASSERT_EQ(controller->demo().frames().size(), 1u);
    EXPECT_EQ(controller->demo().frames()[0].time, 0.2f);
    EXPECT_EQ(controller->demo().time(), 0.2f);
}

TEST_F(DemoRecording, AFailedSaveKeepsTheOldFileAndTheSamplesAndPPlaysTheOldFile)
{
    const char* older = "0.100000 0 0 87\n0.200000 0 0\n0.300000 0 0\n";
    dir.write("demo.txt", older);
    std::filesystem::create_directory(demoPath() + ".tmp");
    start();
    press(GLFW_KEY_P); // stop the playback that the file started
    testing::internal::CaptureStderr();
    frame(0.01f, {GLFW_KEY_R});
    frame(0.01f, {GLFW_KEY_W});
    frame(0.01f, {GLFW_KEY_R});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "recording...\nCouldn't open demo file to write: " + demoPath() +
                  ": Is a directory\nstopped recording\n");
    EXPECT_EQ(readFile(demoPath()), older);
    EXPECT_EQ(controller->demo().frames().size(), 2u);
    EXPECT_FALSE(controller->demo().recording());

    frame(0.01f);
    press(GLFW_KEY_P);
    EXPECT_TRUE(controller->demo().playing());
    ASSERT_EQ(controller->demo().frames().size(), 3u);
    EXPECT_EQ(controller->demo().frames()[2].time, 0.3f);
}

TEST_F(DemoPlayback, AReplayAtAnotherFrameRateCoversTheRecordedDistance)
{
    start();
    // Half a second of W at 100 frames per second, then a still frame of half
    // a second that gives every replay rate a frame between the two.
    frame(0.01f, {GLFW_KEY_R, GLFW_KEY_W});
    for (int i = 1; i < 50; ++i)
        frame(0.01f, {GLFW_KEY_W});
    frame(0.5f);
    frame(0.01f, {GLFW_KEY_R});
    const std::vector<DemoFrame> recorded = controller->demo().frames();
    ASSERT_EQ(recorded.size(), 51u);
    // Sample 0 comes round only at the wrap, so a pass up to the last sample
    // moves for the time from the first sample to the last one with W.
    const float span = recorded[49].time - recorded[0].time;

    for (float dt : {1.0f / 30.0f, 0.004f, 0.07f}) {
        SCOPED_TRACE(dt);
        frame(dt);
        frame(dt, {GLFW_KEY_P});
        ASSERT_TRUE(controller->demo().playing());
        EXPECT_EQ(camera.position, startPosition);
        while (controller->demo().playIndex() + 1 < recorded.size())
            frame(dt);
        expectNear(camera.position, startPosition + glm::vec3(0.0f, 0.0f, -2.5f * span), playedTolerance);
        press(GLFW_KEY_P, 1, dt);
        ASSERT_FALSE(controller->demo().playing());
    }
}

// Three samples: W for 0.1 s at cursor (-10, 0), W for 0.1 s and D for 0.3 s
// at cursor (0, 0).
const char* const threeSamples = "0.100000 -10 0 87\n0.200000 0 0 87\n0.500000 0 0 68\n";

TEST_F(DemoPlayback, StartsAtOnceWhenTheFileOpensAndReplaysInStepWithTheRecordedTimes)
{
    dir.write("demo.txt", threeSamples);
    testing::internal::CaptureStderr();
    start();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loading demo...\n");
    ASSERT_TRUE(controller->demo().playing());
    ASSERT_EQ(controller->demo().frames().size(), 3u);

    // Keys and cursor are not live while playing, and a clock that reaches
    // sample 0's time without passing it replays nothing.
    fake.x = 500.0;
    frame(0.1f, {GLFW_KEY_W, GLFW_KEY_A});
    EXPECT_EQ(camera.position, startPosition);
    EXPECT_EQ(camera.yaw, -90.0f);
    EXPECT_EQ(controller->demo().playIndex(), 0u);
    for (const KeyBinding& binding : controller->bindings())
        EXPECT_FALSE(binding.pressed);

    // One long frame, to 0.4 s, replays samples 1 and 2, each with its own
    // time span; sample 1 is the first look update, so nothing turns.
    frame(0.3f);
    EXPECT_EQ(controller->demo().playIndex(), 2u);
    EXPECT_EQ(camera.yaw, -90.0f);
    expectNear(camera.position, {0.75f, 0.0f, 2.75f}, playedTolerance);
    EXPECT_FALSE(controller->bindings()[0].pressed);
    EXPECT_TRUE(controller->bindings()[3].pressed);

    // Past the last sample: back to the default pose, the extra time dropped,
    // and sample 0 replayed with its own time, turned from the last cursor.
    frame(0.2f);
    EXPECT_EQ(controller->demo().playIndex(), 0u);
    EXPECT_EQ(controller->demo().time(), 0.0f);
    EXPECT_FLOAT_EQ(camera.yaw, -91.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    expectNear(camera.position, startPosition + camera.front * 0.25f, playedTolerance);
    EXPECT_TRUE(controller->bindings()[0].pressed);
    EXPECT_FALSE(controller->bindings()[3].pressed);

    // A frame shorter than the next sample's start replays nothing.
    const glm::vec3 before = camera.position;
    frame(0.05f);
    EXPECT_EQ(camera.position, before);
    EXPECT_EQ(controller->demo().playIndex(), 0u);
}

TEST_F(DemoPlayback, AOneSampleDemoReplaysItFromTheDefaultPoseEachTimeItsTimePasses)
{
    dir.write("demo.txt", "0.100000 0 0 87\n");
    start();
    for (int pass = 0; pass < 3; ++pass) {
        frame(0.15f);
        expectNear(camera.position, {0.0f, 0.0f, 2.75f}, playedTolerance);
        EXPECT_EQ(controller->demo().time(), 0.0f);
    }
}

TEST_F(DemoPlayback, WithoutLoopingThePlaybackEndsWhereTheLastSampleLeftTheCamera)
{
    dir.write("demo.txt", threeSamples);
    start(demoFileName, Playback::Once);
    frame(0.4f); // samples 1 and 2
    const glm::vec3 atTheEnd = camera.position;
    expectNear(atTheEnd, {0.75f, 0.0f, 2.75f}, playedTolerance);
    // Past the last sample's time, and long after: no wrap, no move.
    for (int i = 0; i < 3; ++i) {
        frame(0.2f);
        EXPECT_EQ(camera.position, atTheEnd);
        EXPECT_TRUE(controller->demo().playing());
    }
}

TEST_F(DemoPlayback, StoppingKeepsThePoseAndStartingAgainReloadsTheFile)
{
    dir.write("demo.txt", threeSamples);
    start();
    frame(0.3f);
    const glm::vec3 stoppedAt = camera.position;
    testing::internal::CaptureStderr();
    press(GLFW_KEY_P);
    EXPECT_FALSE(controller->demo().playing());
    EXPECT_EQ(camera.position, stoppedAt);
    EXPECT_EQ(controller->demo().playIndex(), 2u);

    dir.write("demo.txt", "1.000000 3 4 32\n");
    press(GLFW_KEY_P);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Playback stopped\nStarting playback...\nloading demo...\n");
    EXPECT_TRUE(controller->demo().playing());
    ASSERT_EQ(controller->demo().frames().size(), 1u);
    EXPECT_EQ(controller->demo().frames()[0].keys, std::vector<int>{32});
    EXPECT_EQ(camera.position, startPosition);
    EXPECT_EQ(controller->demo().playIndex(), 0u);
    // One release frame of 0.01 s has passed since the reload.
    EXPECT_EQ(controller->demo().time(), 0.01f);
}

TEST_F(DemoPlayback, PWithoutAFileStaysLiveButStillResetsTheCamera)
{
    start();
    frame(0.1f, {GLFW_KEY_W});
    testing::internal::CaptureStderr();
    frame(0.01f, {GLFW_KEY_P});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Starting playback...\nloading demo...\nCouldn't open the demo file to read\n");
    EXPECT_FALSE(controller->demo().playing());
    EXPECT_EQ(camera.position, startPosition);
}

TEST_F(DemoPlayback, ADirectoryInPlaceOfTheFileCannotBeReadSoInputStaysLive)
{
    std::filesystem::create_directory(demoPath());
    testing::internal::CaptureStderr();
    start();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loading demo...\nCouldn't open the demo file to read\n");
    EXPECT_FALSE(controller->demo().playing());
    frame(0.1f, {GLFW_KEY_W});
    EXPECT_NE(camera.position, startPosition);
}

TEST_F(DemoPlayback, AnEmptyFilePlaysNothingAndHoldsTheCamera)
{
    dir.write("demo.txt", "");
    start();
    EXPECT_TRUE(controller->demo().playing());
    EXPECT_TRUE(controller->demo().frames().empty());
    for (int i = 0; i < 5; ++i) {
        fake.x += 100.0;
        frame(0.5f, {GLFW_KEY_W, GLFW_KEY_SPACE});
    }
    EXPECT_EQ(camera.position, startPosition);
    EXPECT_EQ(camera.yaw, -90.0f);
    EXPECT_EQ(controller->demo().playIndex(), 0u);
}

} // namespace
