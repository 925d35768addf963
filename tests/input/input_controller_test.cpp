#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "input/scene_light.h"
#include "controller_fixture.h"
#include "input/key_presses.h"
#include "input/mouse_button_callback.h"
#include "support/gl_context.h"

namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Key handling that touches the real window and GL state.
class InputControllerGl : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        ASSERT_TRUE(gl.ok());
        window = gl.window;
    }

    GLint polygonMode() const
    {
        GLint modes[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        return modes[0];
    }

    GlContext gl;
};

using LiveInput = ControllerTest;

TEST_F(LiveInput, StartsLiveWithItsInitialValuesWhenThereIsNoDemoFile)
{
    testing::internal::CaptureStderr();
    start();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loading demo...\nCouldn't open the demo file to read\n");

    const InputController& c = *controller;
    EXPECT_EQ(c.camera, &camera);
    EXPECT_FALSE(c.wireframe);
    EXPECT_TRUE(c.firstMouse);
    EXPECT_FALSE(c.bloomEnabled);
    EXPECT_FALSE(c.recording);
    EXPECT_FALSE(c.playing);
    EXPECT_FALSE(c.recordKeyHeld);
    EXPECT_FALSE(c.playKeyHeld);
    EXPECT_EQ(c.lastX, 0.0);
    EXPECT_EQ(c.lastY, 0.0);
    EXPECT_EQ(c.demoTime, 0.0f);
    EXPECT_TRUE(c.frames.empty());
    EXPECT_EQ(c.playIndex, 0u);
    const int expectedKeys[] = {87, 65, 83, 68, 32, 341};
    ASSERT_EQ(c.bindings.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(c.bindings[i].key, expectedKeys[i]);
        EXPECT_FALSE(c.bindings[i].pressed);
    }
    // Construction leaves the camera alone.
    EXPECT_EQ(camera.right, glm::vec3(0.0f));
}

TEST_F(LiveInput, RTogglesRecordingOncePerPressHoweverLongHeld)
{
    start();
    testing::internal::CaptureStderr();
    press(GLFW_KEY_R, 5);
    EXPECT_TRUE(controller->recording);
    EXPECT_FALSE(controller->recordKeyHeld);
    press(GLFW_KEY_R, 5);
    EXPECT_FALSE(controller->recording);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "recording...\nstopped recording\n");
}

TEST_F(LiveInput, PTogglesPlaybackOncePerPressHoweverLongHeld)
{
    dir.write("demo.txt", "0.100000 0 0\n");
    start();
    ASSERT_TRUE(controller->playing);
    testing::internal::CaptureStderr();
    press(GLFW_KEY_P, 5);
    EXPECT_FALSE(controller->playing);
    press(GLFW_KEY_P, 5);
    EXPECT_TRUE(controller->playing);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Playback stopped\nStarting playback...\nloading demo...\n");
}

TEST_F(LiveInput, RIsIgnoredWhilePlayingButStaysLatchedUntilReleased)
{
    dir.write("demo.txt", "0.100000 0 0\n");
    start();
    frame(0.01f, {GLFW_KEY_R});
    EXPECT_FALSE(controller->recording);
    EXPECT_TRUE(controller->recordKeyHeld);
    frame(0.01f, {GLFW_KEY_R, GLFW_KEY_P}); // playback stops while R is still down
    EXPECT_FALSE(controller->playing);
    EXPECT_FALSE(controller->recording);
    frame(0.01f, {GLFW_KEY_R});
    EXPECT_FALSE(controller->recording);
    frame(0.01f);
    frame(0.01f, {GLFW_KEY_R});
    EXPECT_TRUE(controller->recording);
}

TEST_F(LiveInput, PIsIgnoredWhileRecordingButStaysLatchedUntilReleased)
{
    start();
    frame(0.01f, {GLFW_KEY_R});
    ASSERT_TRUE(controller->recording);
    frame(0.01f, {GLFW_KEY_P});
    EXPECT_FALSE(controller->playing);
    EXPECT_TRUE(controller->playKeyHeld);
    frame(0.01f, {GLFW_KEY_P, GLFW_KEY_R}); // recording stops while P is still down
    EXPECT_FALSE(controller->recording);
    EXPECT_FALSE(controller->playing);
    frame(0.01f, {GLFW_KEY_P});
    EXPECT_FALSE(controller->playing);
    frame(0.01f);
    frame(0.01f, {GLFW_KEY_P});
    EXPECT_TRUE(controller->playing);
}

TEST_F(InputControllerGl, F3SwitchesThePolygonModeOncePerPressHoweverLongHeld)
{
    start();
    ASSERT_EQ(polygonMode(), GL_FILL);
    press(GLFW_KEY_F3, 5);
    EXPECT_TRUE(controller->wireframe);
    EXPECT_EQ(polygonMode(), GL_LINE);
    press(GLFW_KEY_F3, 4);
    EXPECT_FALSE(controller->wireframe);
    EXPECT_EQ(polygonMode(), GL_FILL);
    EXPECT_TRUE(gl.errors().empty());
}

TEST_F(LiveInput, F4SwitchesBloomOncePerPressHoweverLongHeld)
{
    start();
    for (bool bloom : {true, false, true}) {
        press(GLFW_KEY_F4, 7);
        EXPECT_EQ(controller->bloomEnabled, bloom);
    }
}

TEST_F(LiveInput, F1ShowsAndHidesTheFiguresOncePerPressHoweverLongHeld)
{
    start();
    EXPECT_FALSE(controller->figuresShown);
    for (bool shown : {true, false, true}) {
        press(GLFW_KEY_F1, 7);
        EXPECT_EQ(controller->figuresShown, shown);
    }
    tap({GLFW_KEY_F1});
    EXPECT_FALSE(controller->figuresShown);
}

TEST_F(LiveInput, F5AsksForOneRebuildPerPressHoweverLongHeld)
{
    start();
    press(GLFW_KEY_F5, 5);
    EXPECT_TRUE(controller->reloadRequested);
    controller->reloadRequested = false; // as the shell does once it has rebuilt
    press(GLFW_KEY_F5, 1);
    EXPECT_TRUE(controller->reloadRequested);
    controller->reloadRequested = false;
    frame(0.01f);
    EXPECT_FALSE(controller->reloadRequested);
}

// While the settings panel shows, the cursor is free for it and turns
// nothing; the keys still fly. Captured again, the cursor's jump back to the
// middle of the window turns nothing either.
TEST_F(LiveInput, F6FreesTheCursorForThePanelAndCapturesItAgainWithoutATurn)
{
    start();
    fake.x = 100.0;
    frame(0.01f);
    controller->recording = true;
    tap({GLFW_KEY_F6});
    EXPECT_TRUE(controller->settingsShown);
    EXPECT_EQ(fake.cursorMode, GLFW_CURSOR_NORMAL);
    const glm::vec3 before = camera.position;
    fake.x = 900.0;
    fake.y = 600.0;
    frame(0.1f, {GLFW_KEY_W});
    EXPECT_EQ(camera.yaw, -90.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    expectNear(camera.position, before + 0.25f * camera.front);

    press(GLFW_KEY_F6);
    EXPECT_FALSE(controller->settingsShown);
    EXPECT_EQ(fake.cursorMode, GLFW_CURSOR_DISABLED);
    fake.x = 640.0; // put back in the middle, a frame later
    fake.y = 480.0;
    frame(0.01f);
    EXPECT_EQ(camera.yaw, -90.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    fake.x += 10.0; // a real move turns as ever
    frame(0.01f);
    EXPECT_FLOAT_EQ(camera.yaw, -89.0f);

    // The recording saw the cursor stand still through it all, then the move.
    std::vector<float> xs;
    for (const DemoFrame& sample : controller->frames)
        xs.push_back(sample.x);
    EXPECT_EQ(xs, (std::vector<float>{100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 110.0f}));
}

// GLFW centres the captured cursor again in a resized or refocused window,
// in the poll of the event or the next: the next two readings are only the
// new reference, so neither the view nor a recording jumps.
TEST_F(LiveInput, AfterARebaseTheNextTwoReadingsOnlyBecomeTheReference)
{
    start();
    frame(0.01f);
    controller->recording = true;
    fake.x = 50.0;
    frame(0.01f);
    EXPECT_FLOAT_EQ(camera.yaw, -85.0f);

    for (bool jumpComesLate : {false, true}) {
        SCOPED_TRACE(jumpComesLate ? "jump in the second reading" : "jump in the first reading");
        const float yaw = camera.yaw;
        const float pitch = camera.pitch;
        controller->rebaseLook();
        if (jumpComesLate)
            frame(0.01f);
        fake.x -= 320.0;
        fake.y -= 240.0;
        frame(0.01f);
        if (!jumpComesLate)
            frame(0.01f);
        EXPECT_EQ(camera.yaw, yaw);
        EXPECT_EQ(camera.pitch, pitch);
        fake.x += 20.0;
        frame(0.01f);
        EXPECT_FLOAT_EQ(camera.yaw, yaw + 2.0f);
    }

    // Played back, the recording turns the camera only where it turned.
    ASSERT_GE(controller->frames.size(), 2u);
    std::vector<float> moves;
    for (size_t i = 1; i < controller->frames.size(); ++i)
        moves.push_back(controller->frames[i].x - controller->frames[i - 1].x);
    EXPECT_EQ(moves, (std::vector<float>{0.0f, 0.0f, 20.0f, 0.0f, 0.0f, 20.0f}));

    // Before the first look the first reading is the reference anyway: the
    // window gains focus as it opens, and the second reading turns as ever.
    start();
    controller->rebaseLook();
    fake.x = 7.0;
    frame(0.01f);
    EXPECT_EQ(controller->lastX, 7.0);
    const float yaw = camera.yaw;
    fake.x += 10.0;
    frame(0.01f);
    EXPECT_FLOAT_EQ(camera.yaw, yaw + 1.0f);
}

TEST_F(LiveInput, F12AsksForOnePicturePerPressHoweverLongHeld)
{
    start();
    frame(0.01f, {GLFW_KEY_F12});
    EXPECT_TRUE(controller->screenshotRequested);
    controller->screenshotRequested = false; // as the shell does once it has saved
    for (int held = 0; held < 5; ++held)
        frame(0.01f, {GLFW_KEY_F12});
    EXPECT_FALSE(controller->screenshotRequested) << "a held F12 asked again";
    frame(0.01f);
    tap({GLFW_KEY_F12});
    EXPECT_TRUE(controller->screenshotRequested) << "a tap shorter than a frame was lost";
}

TEST_F(LiveInput, AnotherDemoFileIsTheOneRecordedAndPlayed)
{
    testing::internal::CaptureStderr();
    start("mine.txt");
    EXPECT_FALSE(controller->playing);
    press(GLFW_KEY_R);
    frame(0.5f, {GLFW_KEY_W});
    press(GLFW_KEY_R);
    ASSERT_FALSE(controller->recording);
    EXPECT_FALSE(std::ifstream(demoPath()).is_open()) << "demo.txt was written";
    const size_t samples = controller->frames.size();
    controller->frames.clear();
    press(GLFW_KEY_P);
    EXPECT_TRUE(controller->playing);
    EXPECT_EQ(controller->frames.size(), samples);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loading demo...\nCouldn't open the demo file to read\n"
                                                      "recording...\nstopped recording\n"
                                                      "Starting playback...\nloading demo...\n");
    EXPECT_TRUE(std::ifstream(dir.file("mine.txt")).is_open());
}

// Taps whose press and release both fall between two polls: only the key
// callback saw them, and every key is up again when the frame polls.
TEST_F(InputControllerGl, EverySwitchActsOnceForATapShorterThanAFrame)
{
    start();
    testing::internal::CaptureStderr();
    tap({GLFW_KEY_R});
    EXPECT_TRUE(controller->recording);
    frame(0.01f);
    tap({GLFW_KEY_R});
    EXPECT_FALSE(controller->recording);
    tap({GLFW_KEY_P});
    EXPECT_TRUE(controller->playing);
    frame(0.01f);
    tap({GLFW_KEY_P});
    EXPECT_FALSE(controller->playing);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "recording...\nstopped recording\nStarting playback...\nloading demo...\nPlayback stopped\n");

    tap({GLFW_KEY_F3, GLFW_KEY_F4});
    EXPECT_TRUE(controller->wireframe);
    EXPECT_EQ(polygonMode(), GL_LINE);
    EXPECT_TRUE(controller->bloomEnabled);
    frame(0.01f);
    EXPECT_TRUE(controller->wireframe);
    EXPECT_TRUE(controller->bloomEnabled);

    EXPECT_FALSE(glfwWindowShouldClose(window));
    tap({GLFW_KEY_ESCAPE});
    EXPECT_TRUE(glfwWindowShouldClose(window));
    EXPECT_TRUE(gl.errors().empty());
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
    EXPECT_FALSE(controller->recording);
    frame(0.01f);
    EXPECT_FALSE(controller->recording);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "recording...\nstopped recording\nrecording...\nstopped recording\n");
    std::ifstream saved(demoPath());
    std::string line;
    int lines = 0;
    while (std::getline(saved, line))
        ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(LiveInput, AMovementKeyTappedBetweenFramesMovesTheNextFrameAndIsRecorded)
{
    start();
    tap({GLFW_KEY_R});
    ASSERT_TRUE(controller->recording);
    const glm::vec3 before = camera.position;
    tap({GLFW_KEY_W, GLFW_KEY_W}, 0.1f);
    expectNear(camera.position - before, camera.front * 0.25f);
    EXPECT_EQ(controller->frames.back().keys, std::vector<int>{GLFW_KEY_W});
    const glm::vec3 after = camera.position;
    frame(0.1f);
    EXPECT_EQ(camera.position, after);
    EXPECT_TRUE(controller->frames.back().keys.empty());
}

TEST_F(LiveInput, MovementTapsDuringPlaybackAreDroppedNotKeptForLater)
{
    dir.write("demo.txt", "10.000000 0 0\n");
    start();
    ASSERT_TRUE(controller->playing);
    tap({GLFW_KEY_W, GLFW_KEY_SPACE});
    press(GLFW_KEY_P);
    ASSERT_FALSE(controller->playing);
    const glm::vec3 before = camera.position;
    frame(0.1f);
    EXPECT_EQ(camera.position, before);
}

TEST_F(InputControllerGl, TheKeyCallbackQueuesOnlyPressesForTheWindowsController)
{
    start();
    glfwSetWindowUserPointer(window, controller.get());
    keyCallback(window, GLFW_KEY_F4, 0, GLFW_REPEAT, 0);
    keyCallback(window, GLFW_KEY_F4, 0, GLFW_RELEASE, 0);
    keyCallback(window, GLFW_KEY_UNKNOWN, 0, GLFW_PRESS, 0);
    keyCallback(window, GLFW_KEY_LAST + 1, 0, GLFW_PRESS, 0);
    frame(0.01f);
    EXPECT_FALSE(controller->bloomEnabled);
    keyCallback(window, GLFW_KEY_F4, 0, GLFW_PRESS, 0);
    frame(0.01f);
    EXPECT_TRUE(controller->bloomEnabled);
    // A window without a controller drops its presses.
    glfwSetWindowUserPointer(window, nullptr);
    keyCallback(window, GLFW_KEY_F4, 0, GLFW_PRESS, 0);
    frame(0.01f);
    EXPECT_TRUE(controller->bloomEnabled);
}

TEST_F(InputControllerGl, EscapeAsksTheWindowToClose)
{
    start();
    frame(0.01f);
    EXPECT_FALSE(glfwWindowShouldClose(window));
    frame(0.01f, {GLFW_KEY_ESCAPE});
    EXPECT_TRUE(glfwWindowShouldClose(window));
}

TEST_F(InputControllerGl, EscapeDuringRecordingClosesWithoutSaving)
{
    start();
    frame(0.01f, {GLFW_KEY_R});
    frame(0.01f, {GLFW_KEY_ESCAPE});
    EXPECT_TRUE(glfwWindowShouldClose(window));
    controller.reset();
    EXPECT_FALSE(std::ifstream(demoPath()).good());
}

TEST_F(LiveInput, OnlyALeftPressMovesTheLightToTheCamera)
{
    struct Case {
        int button;
        int action;
        bool moves;
    };
    const Case cases[] = {
        {GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, true},
        {GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, false},
        {GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, false},
        {GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS, false},
    };
    camera.position = glm::vec3(1.5f, -2.0f, 7.25f);
    for (const Case& c : cases) {
        sceneLightPos = glm::vec3(0.0f, 2.0f, 0.0f);
        mouseButtonCallback(nullptr, c.button, c.action, GLFW_MOD_SHIFT);
        EXPECT_EQ(sceneLightPos, c.moves ? camera.position : glm::vec3(0.0f, 2.0f, 0.0f))
            << "button " << c.button << " action " << c.action;
    }
}

TEST_F(LiveInput, TheFirstLookUpdateOnlyTakesTheCursorAsReference)
{
    start();
    fake.x = 500.0;
    fake.y = -300.0;
    frame(0.01f);
    EXPECT_EQ(camera.yaw, -90.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    EXPECT_FALSE(controller->firstMouse);
    EXPECT_EQ(controller->lastX, 500.0);
    EXPECT_EQ(controller->lastY, -300.0);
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
        {GLFW_KEY_W, [] { return camera.front; }},
        {GLFW_KEY_A, [] { return -camera.right; }},
        {GLFW_KEY_S, [] { return -camera.front; }},
        {GLFW_KEY_D, [] { return camera.right; }},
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
        for (const KeyBinding& binding : controller->bindings)
            EXPECT_EQ(binding.pressed, binding.key == c.key);
    }
}

} // namespace
