#include "controller_fixture.h"

#include <unistd.h>

#include "camera/camera.h"

void ControllerTest::SetUp()
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previousDir = cwd;
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    camera = Camera(defaultCameraPosition, defaultCameraUp, defaultCameraFront, defaultCameraYaw,
                    defaultCameraPitch);
}

void ControllerTest::TearDown()
{
    ASSERT_EQ(chdir(previousDir.c_str()), 0);
}

void ControllerTest::start(const std::string& demoFile)
{
    controller = std::make_unique<InputController>(demoFile);
    keysSent.clear();
    cursorSentX = cursorSentY = 0.0;
}

std::vector<Action> ControllerTest::frame(float dt, std::set<int> keys, LiveControls live)
{
    for (int key : keysSent)
        if (keys.count(key) == 0)
            controller->keyEvent(key, GLFW_RELEASE);
    for (int key : keys)
        if (keysSent.count(key) == 0)
            controller->keyEvent(key, GLFW_PRESS);
    keysSent = keys;
    fake.keysDown = std::move(keys);
    if (fake.x != cursorSentX || fake.y != cursorSentY) {
        controller->cursorMoved(fake.x, fake.y);
        cursorSentX = fake.x;
        cursorSentY = fake.y;
    }
    return controller->update(dt, live);
}

std::vector<Action> ControllerTest::press(int key, int frames, float dt)
{
    std::vector<Action> actions;
    for (int i = 0; i <= frames; ++i) {
        const std::vector<Action> asked = i < frames ? frame(dt, {key}) : frame(dt);
        actions.insert(actions.end(), asked.begin(), asked.end());
    }
    return actions;
}

std::vector<Action> ControllerTest::tap(std::initializer_list<int> keys, float dt)
{
    for (int key : keys) {
        controller->keyEvent(key, GLFW_PRESS);
        controller->keyEvent(key, GLFW_RELEASE);
    }
    return frame(dt, keysSent);
}
