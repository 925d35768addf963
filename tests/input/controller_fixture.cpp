/*
 * Turns the key state a test wants into the events a window would send: frame compares it with the
 * keys sent last time, passes the differences through send, reports a moved cursor and then runs
 * the controller's update. press and tap build on these two. start has to come first, since it
 * creates the controller the others call.
 */
#include "controller_fixture.h"

#include <unistd.h>


void ControllerTest::SetUp()
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previousDir = cwd;
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
}

void ControllerTest::TearDown()
{
    ASSERT_EQ(chdir(previousDir.c_str()), 0);
}

void ControllerTest::start(const std::string& demoFile, Playback playback)
{
    controller = std::make_unique<InputController>(demoFile, ControllerKeys{}, playback);
    keysSent.clear();
    // A cursor that fake already holds away from 0, 0 is therefore reported on the first frame.
    cursorSentX = cursorSentY = 0.0;
}

std::vector<Action> ControllerTest::send(int key, int action)
{
    if (const std::optional<Action> asked = controller->keyEvent(key, action))
        return {*asked};
    return {};
}

std::vector<Action> ControllerTest::frame(float dt, std::set<int> keys, LiveControls live)
{
    std::vector<Action> actions;
    const auto add = [&actions](const std::vector<Action>& asked) {
        actions.insert(actions.end(), asked.begin(), asked.end());
    };
    for (int key : keysSent)
        if (keys.count(key) == 0)
            add(send(key, GLFW_RELEASE));
    for (int key : keys)
        if (keysSent.count(key) == 0)
            add(send(key, GLFW_PRESS));
    keysSent = keys;
    fake.keysDown = std::move(keys);
    if (fake.x != cursorSentX || fake.y != cursorSentY) {
        controller->cursorMoved(fake.x, fake.y, live.turn);
        cursorSentX = fake.x;
        cursorSentY = fake.y;
    }
    saved = controller->update(dt, camera, live);
    return actions;
}

std::vector<Action> ControllerTest::press(int key, int frames, float dt)
{
    std::vector<Action> actions;
    // One pass more than frames: with frames at 1, the key is down in pass 0 and released in pass
    // 1.
    for (int i = 0; i <= frames; ++i) {
        const std::vector<Action> asked = i < frames ? frame(dt, {key}) : frame(dt);
        actions.insert(actions.end(), asked.begin(), asked.end());
    }
    return actions;
}

std::vector<Action> ControllerTest::tap(std::initializer_list<int> keys, float dt)
{
    std::vector<Action> actions;
    for (int key : keys) {
        const std::vector<Action> asked = send(key, GLFW_PRESS);
        actions.insert(actions.end(), asked.begin(), asked.end());
        send(key, GLFW_RELEASE);
    }
    // send leaves keysSent alone, so keys held before the tap stay held and this frame sends no
    // further key events.
    const std::vector<Action> later = frame(dt, keysSent);
    actions.insert(actions.end(), later.begin(), later.end());
    return actions;
}
