#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "controller_fixture.h"
#include "support/vector_near.h"

namespace {

using LiveInput = ControllerTest;

TEST_F(LiveInput, StartsLiveWithItsInitialValuesWhenThereIsNoDemoFile)
{
    testing::internal::CaptureStderr();
    start();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loading demo...\nCouldn't open the demo file to read\n");

    const InputController& c = *controller;
    EXPECT_TRUE(c.mouseLook().firstMouse);
    EXPECT_FALSE(c.demo().recording());
    EXPECT_FALSE(c.demo().playing());
    EXPECT_EQ(c.mouseLook().lastX, 0.0);
    EXPECT_EQ(c.mouseLook().lastY, 0.0);
    EXPECT_EQ(c.demo().time(), 0.0f);
    EXPECT_TRUE(c.demo().frames().empty());
    EXPECT_EQ(c.demo().playIndex(), 0u);
    const int expectedKeys[] = {87, 65, 83, 68, 32, 341};
    ASSERT_EQ(c.bindings().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(c.bindings()[i].key, expectedKeys[i]);
        EXPECT_FALSE(c.bindings()[i].pressed);
    }
    // Construction leaves the camera alone.
    EXPECT_EQ(camera.right, glm::vec3(0.0f));
}

TEST_F(LiveInput, RTogglesRecordingOncePerPressHoweverLongHeld)
{
    start();
    testing::internal::CaptureStderr();
    press(GLFW_KEY_R, 5);
    EXPECT_TRUE(controller->demo().recording());
    press(GLFW_KEY_R, 5);
    EXPECT_FALSE(controller->demo().recording());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "recording...\nstopped recording\n");
}

TEST_F(LiveInput, PTogglesPlaybackOncePerPressHoweverLongHeld)
{
    dir.write("demo.txt", "0.100000 0 0\n");
    start();
    ASSERT_TRUE(controller->demo().playing());
    testing::internal::CaptureStderr();
    press(GLFW_KEY_P, 5);
    EXPECT_FALSE(controller->demo().playing());
    press(GLFW_KEY_P, 5);
    EXPECT_TRUE(controller->demo().playing());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Playback stopped\nStarting playback...\nloading demo...\n");
}

// A press in the other mode is used up: the key still held when that mode
// ends starts nothing until it is pressed again.
TEST_F(LiveInput, RIsIgnoredWhilePlayingAndActsOnlyOnItsNextPress)
{
    dir.write("demo.txt", "0.100000 0 0\n");
    start();
    frame(0.01f, {GLFW_KEY_R});
    EXPECT_FALSE(controller->demo().recording());
    frame(0.01f, {GLFW_KEY_R, GLFW_KEY_P}); // playback stops while R is still down
    EXPECT_FALSE(controller->demo().playing());
    EXPECT_FALSE(controller->demo().recording());
    frame(0.01f, {GLFW_KEY_R});
    EXPECT_FALSE(controller->demo().recording());
    frame(0.01f);
    frame(0.01f, {GLFW_KEY_R});
    EXPECT_TRUE(controller->demo().recording());
}

TEST_F(LiveInput, PIsIgnoredWhileRecordingAndActsOnlyOnItsNextPress)
{
    start();
    frame(0.01f, {GLFW_KEY_R});
    ASSERT_TRUE(controller->demo().recording());
    frame(0.01f, {GLFW_KEY_P});
    EXPECT_FALSE(controller->demo().playing());
    frame(0.01f, {GLFW_KEY_P, GLFW_KEY_R}); // recording stops while P is still down
    EXPECT_FALSE(controller->demo().recording());
    EXPECT_FALSE(controller->demo().playing());
    frame(0.01f, {GLFW_KEY_P});
    EXPECT_FALSE(controller->demo().playing());
    frame(0.01f);
    frame(0.01f, {GLFW_KEY_P});
    EXPECT_TRUE(controller->demo().playing());
}

// The keys beyond flying, recording and playing are the frame's to act on:
// each press gives its action once, held or tapped, while playing too.
TEST_F(LiveInput, EveryOtherKeyAsksForItsActionOncePerPressHeldOrTapped)
{
    const std::pair<int, Action> keys[] = {
        {GLFW_KEY_ESCAPE, Action::Quit},   {GLFW_KEY_F3, Action::Wireframe},    {GLFW_KEY_F4, Action::Bloom},
        {GLFW_KEY_F1, Action::Figures},    {GLFW_KEY_F6, Action::SettingsPanel}, {GLFW_KEY_F7, Action::ShaderEditor},
        {GLFW_KEY_F5, Action::Reload},     {GLFW_KEY_F2, Action::NextView},      {GLFW_KEY_F12, Action::Screenshot},
    };
    for (bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "playing" : "live");
        if (playing)
            dir.write("demo.txt", "10.000000 0 0\n");
        start();
        ASSERT_EQ(controller->demo().playing(), playing);
        for (const auto& [key, action] : keys) {
            SCOPED_TRACE(key);
            EXPECT_EQ(press(key, 6), std::vector<Action>{action});
            EXPECT_EQ(tap({key}), std::vector<Action>{action});
            EXPECT_TRUE(frame(0.01f).empty());
        }
    }
    // Several within one frame act in the order they came, each as it
    // comes; a repeat is no press, and the frame has none left to give.
    start();
    const std::pair<int, int> events[] = {
        {GLFW_KEY_F12, GLFW_PRESS}, {GLFW_KEY_F12, GLFW_REPEAT},   {GLFW_KEY_F12, GLFW_RELEASE},
        {GLFW_KEY_F3, GLFW_PRESS},  {GLFW_KEY_F3, GLFW_RELEASE},   {GLFW_KEY_UNKNOWN, GLFW_PRESS},
        {GLFW_KEY_LAST + 1, GLFW_PRESS}, {GLFW_KEY_F12, GLFW_PRESS},
    };
    std::vector<Action> asked;
    for (const auto& [key, action] : events)
        for (Action each : send(key, action))
            asked.push_back(each);
    EXPECT_EQ(asked, (std::vector<Action>{Action::Screenshot, Action::Wireframe, Action::Screenshot}));
    EXPECT_TRUE(frame(0.01f).empty());
}

// A host whose actions have other keys (the web page's) gives its own.
TEST_F(LiveInput, TheActionKeysAreTheOnesTheControllerIsGiven)
{
    ControllerKeys keys;
    keys.actions = {{GLFW_KEY_V, Action::NextView}};
    controller = std::make_unique<InputController>(demoFileName, keys);
    EXPECT_TRUE(press(GLFW_KEY_F2).empty());
    EXPECT_EQ(press(GLFW_KEY_V), std::vector<Action>{Action::NextView});
}

// While a panel takes the keys, the movement keys rest, even those held
// from before; they fly again once it lets go.
TEST_F(LiveInput, MovementKeysRestWhileThePanelsTakeTheKeys)
{
    start();
    const glm::vec3 before = camera.position;
    const LiveControls panelsTakeKeys{true, false};
    frame(0.1f, {GLFW_KEY_LEFT_CONTROL}, panelsTakeKeys);
    frame(0.1f, {GLFW_KEY_LEFT_CONTROL}, panelsTakeKeys);
    EXPECT_EQ(camera.position, before);
    EXPECT_FALSE(controller->bindings()[5].pressed);
    frame(0.1f, {GLFW_KEY_LEFT_CONTROL});
    expectNear(camera.position, before - glm::vec3(0.0f, 0.25f, 0.0f));
}

// While the look is off (the cursor works the settings panel) the view and
// a recording's cursor hold still; the keys still fly.
TEST_F(LiveInput, WithTheLookOffTheViewAndTheRecordedCursorHoldStill)
{
    start();
    fake.x = 100.0;
    frame(0.01f);
    press(GLFW_KEY_R);
    ASSERT_TRUE(controller->demo().recording());
    const glm::vec3 before = camera.position;
    fake.x = 900.0;
    fake.y = 600.0;
    frame(0.1f, {GLFW_KEY_W}, {false, true});
    EXPECT_EQ(camera.yaw, -90.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    expectNear(camera.position, before + 0.25f * camera.front);
    EXPECT_EQ(controller->demo().frames().back().x, 100.0f);
    EXPECT_EQ(controller->demo().frames().back().y, 0.0f);
}

// The platform puts the cursor somewhere by itself: where the pointer
// entered the window, or, captured again, where the free one was. Such a
// jump turns nothing and enters no recording; the motion before and after
// it turns as ever, none of it lost.
TEST_F(LiveInput, AJumpOfTheCursorTurnsNothingAndTheMotionAroundItAll)
{
    start();
    frame(0.01f);
    press(GLFW_KEY_R);
    ASSERT_TRUE(controller->demo().recording());
    fake.x = 50.0;
    frame(0.01f);
    EXPECT_FLOAT_EQ(camera.yaw, -85.0f);

    controller->cursorMoved(60.0, 0.0); // 1 degree
    controller->cursorJumped(700.0, 500.0);
    controller->cursorMoved(720.0, 500.0); // 2 degrees
    frame(0.01f);
    EXPECT_FLOAT_EQ(camera.yaw, -82.0f);
    EXPECT_FLOAT_EQ(camera.pitch, 0.0f);

    controller->cursorJumped(100.0, -40.0);
    frame(0.01f);
    EXPECT_FLOAT_EQ(camera.yaw, -82.0f);
    controller->cursorMoved(110.0, -40.0); // the very first motion after it turns
    frame(0.01f);
    EXPECT_FLOAT_EQ(camera.yaw, -81.0f);
    EXPECT_FLOAT_EQ(camera.pitch, 0.0f);

    // The recording holds the motion and not the jumps.
    std::vector<float> moves;
    for (size_t i = 1; i < controller->demo().frames().size(); ++i)
        moves.push_back(controller->demo().frames()[i].x - controller->demo().frames()[i - 1].x);
    EXPECT_EQ(moves, (std::vector<float>{0.0f, 50.0f, 30.0f, 0.0f, 10.0f}));
}

TEST_F(LiveInput, AnotherDemoFileIsTheOneRecordedAndPlayed)
{
    testing::internal::CaptureStderr();
    start("mine.txt");
    EXPECT_FALSE(controller->demo().playing());
    press(GLFW_KEY_R);
    frame(0.5f, {GLFW_KEY_W});
    press(GLFW_KEY_R);
    ASSERT_FALSE(controller->demo().recording());
    EXPECT_FALSE(std::ifstream(demoPath()).is_open()) << "demo.txt was written";
    EXPECT_GT(controller->demo().frames().size(), 1u);
    // P plays what is in the file, not what is in memory.
    dir.write("mine.txt", "0.500000 0 0 87\n");
    press(GLFW_KEY_P);
    EXPECT_TRUE(controller->demo().playing());
    EXPECT_EQ(controller->demo().frames().size(), 1u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loading demo...\nCouldn't open the demo file to read\n"
                                                      "recording...\nstopped recording\n"
                                                      "Starting playback...\nloading demo...\n");
}

// Taps whose press and release both come between two frames still act.
TEST_F(LiveInput, RAndPActOnceForATapShorterThanAFrame)
{
    start();
    testing::internal::CaptureStderr();
    tap({GLFW_KEY_R});
    EXPECT_TRUE(controller->demo().recording());
    frame(0.01f);
    tap({GLFW_KEY_R});
    EXPECT_FALSE(controller->demo().recording());
    tap({GLFW_KEY_P});
    EXPECT_TRUE(controller->demo().playing());
    frame(0.01f);
    tap({GLFW_KEY_P});
    EXPECT_FALSE(controller->demo().playing());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "recording...\nstopped recording\nStarting playback...\nloading demo...\nPlayback stopped\n");
}

// Esc asks the frame to quit and saves nothing itself: the program's end
// saves the recording under way, as R saves it and with R's lines, once.
TEST_F(LiveInput, EscapeDuringRecordingAsksToQuitAndTheEndSavesTheRecordingAsRDoes)
{
    start();
    testing::internal::CaptureStderr();
    frame(0.01f, {GLFW_KEY_R});
    fake.x = 30.0;
    EXPECT_EQ(frame(0.02f, {GLFW_KEY_ESCAPE, GLFW_KEY_W}), std::vector<Action>{Action::Quit});
    EXPECT_FALSE(std::ifstream(demoPath()).good());
    EXPECT_TRUE(controller->finishRecording());
    EXPECT_FALSE(controller->finishRecording()); // nothing under way any more
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "recording...\nstopped recording\n");
    EXPECT_EQ(readFile(demoPath()), "0.010000 0 0\n0.030000 30 0 87\n");
    EXPECT_FALSE(controller->demo().recording());
}

// Nor does the end write a file when nothing was being recorded.
TEST_F(LiveInput, TheEndSavesNothingWhileLiveOrPlaying)
{
    start();
    EXPECT_FALSE(controller->finishRecording());
    dir.write("demo.txt", "0.100000 0 0\n");
    start();
    EXPECT_FALSE(controller->finishRecording());
    EXPECT_EQ(readFile(demoPath()), "0.100000 0 0\n");
}

TEST_F(LiveInput, FourTapsOfRRecordTwiceEvenWhenTheyAllComeWithinOneFrame)
{
    start();
    testing::internal::CaptureStderr();
    tap({GLFW_KEY_R, GLFW_KEY_R, GLFW_KEY_R, GLFW_KEY_R});
    // One press acts per frame, so each recording keeps the sample of the
    // frame that started it.
    for (int i = 0; i < 3; ++i)
        frame(0.01f);
    EXPECT_FALSE(controller->demo().recording());
    frame(0.01f);
    EXPECT_FALSE(controller->demo().recording());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "recording...\nstopped recording\nrecording...\nstopped recording\n");
    std::ifstream file(demoPath());
    std::string line;
    int lines = 0;
    while (std::getline(file, line))
        ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(LiveInput, AMovementKeyTappedBetweenFramesMovesTheNextFrameAndIsRecorded)
{
    start();
    tap({GLFW_KEY_R});
    ASSERT_TRUE(controller->demo().recording());
    const glm::vec3 before = camera.position;
    tap({GLFW_KEY_W, GLFW_KEY_W}, 0.1f);
    expectNear(camera.position - before, camera.front * 0.25f);
    EXPECT_EQ(controller->demo().frames().back().keys, std::vector<int>{GLFW_KEY_W});
    const glm::vec3 after = camera.position;
    frame(0.1f);
    EXPECT_EQ(camera.position, after);
    EXPECT_TRUE(controller->demo().frames().back().keys.empty());
}

TEST_F(LiveInput, MovementTapsDuringPlaybackAreDroppedNotKeptForLater)
{
    dir.write("demo.txt", "10.000000 0 0\n");
    start();
    ASSERT_TRUE(controller->demo().playing());
    tap({GLFW_KEY_W, GLFW_KEY_SPACE});
    press(GLFW_KEY_P);
    ASSERT_FALSE(controller->demo().playing());
    const glm::vec3 before = camera.position;
    frame(0.1f);
    EXPECT_EQ(camera.position, before);
}

TEST_F(LiveInput, TheFirstLookUpdateOnlyTakesTheCursorAsReference)
{
    start();
    fake.x = 500.0;
    fake.y = -300.0;
    frame(0.01f);
    EXPECT_EQ(camera.yaw, -90.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    EXPECT_FALSE(controller->mouseLook().firstMouse);
    EXPECT_EQ(controller->mouseLook().lastX, 500.0);
    EXPECT_EQ(controller->mouseLook().lastY, -300.0);
    // The vectors are brought up to date all the same.
    expectNear(camera.right, {1.0f, 0.0f, 0.0f});
}

TEST_F(LiveInput, TenCursorUnitsTurnOneDegreeWithYReversed)
{
    start();
    frame(0.01f);
    fake.x = 10.0;
    fake.y = 10.0;
    frame(0.01f);
    EXPECT_FLOAT_EQ(camera.yaw, -89.0f);
    EXPECT_FLOAT_EQ(camera.pitch, -1.0f);
    EXPECT_LT(camera.front.y, 0.0f);
    EXPECT_GT(camera.front.x, 0.0f);
}

TEST_F(LiveInput, PitchStopsAtExactly89AndMinus89WhileYawIsUnlimited)
{
    start();
    frame(0.01f);
    fake.y = -2000.0; // 200 degrees up
    frame(0.01f);
    EXPECT_EQ(camera.pitch, 89.0f);
    fake.y = 3000.0; // 500 degrees down
    frame(0.01f);
    EXPECT_EQ(camera.pitch, -89.0f);
    fake.x = 10000.0;
    frame(0.01f);
    EXPECT_FLOAT_EQ(camera.yaw, 910.0f);
}

TEST_F(LiveInput, EachMovementKeyMovesBySpeedTimesFrameTimeAlongItsDirection)
{
    struct Case {
        int key;
        std::function<glm::vec3()> direction;
    };
    const Case cases[] = {
        {GLFW_KEY_W, [this] { return camera.front; }},
        {GLFW_KEY_A, [this] { return -camera.right; }},
        {GLFW_KEY_S, [this] { return -camera.front; }},
        {GLFW_KEY_D, [this] { return camera.right; }},
        {GLFW_KEY_SPACE, [] { return glm::vec3(0.0f, 1.0f, 0.0f); }},
        {GLFW_KEY_LEFT_CONTROL, [] { return glm::vec3(0.0f, -1.0f, 0.0f); }},
    };
    start();
    frame(0.01f);
    fake.x = 300.0; // yaw -60, pitch 20: every axis of front and right is in play
    fake.y = -200.0;
    frame(0.01f);
    for (const Case& c : cases) {
        const glm::vec3 before = camera.position;
        frame(0.1f, {c.key});
        expectNear(camera.position - before, c.direction() * 0.25f);
        for (const KeyBinding& binding : controller->bindings())
            EXPECT_EQ(binding.pressed, binding.key == c.key);
    }
}

} // namespace
