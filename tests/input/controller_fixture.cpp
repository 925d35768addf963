#include "controller_fixture.h"

#include <unistd.h>

#include "input/scene_light.h"
#include "camera/camera.h"

namespace {

FakeInput* liveFake = nullptr;

int fakeGetKey(GLFWwindow*, int key)
{
    return liveFake->keysDown.count(key) != 0 ? GLFW_PRESS : GLFW_RELEASE;
}

void fakeGetCursorPos(GLFWwindow*, double* x, double* y)
{
    *x = liveFake->x;
    *y = liveFake->y;
}

void fakeSetInputMode(GLFWwindow*, int mode, int value)
{
    if (mode == GLFW_CURSOR)
        liveFake->cursorMode = value;
}

} // namespace

void ControllerTest::SetUp()
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previousDir = cwd;
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    camera = Camera(defaultCameraPosition, defaultCameraUp, defaultCameraFront, defaultCameraYaw,
                    defaultCameraPitch);
    sceneLightPos = glm::vec3(0.0f, 2.0f, 0.0f);
    liveFake = &fake;
}

void ControllerTest::TearDown()
{
    liveFake = nullptr;
    ASSERT_EQ(chdir(previousDir.c_str()), 0);
}

void ControllerTest::start(const std::string& demoFile)
{
    controller = std::make_unique<InputController>(demoFile);
    controller->input.getKey = fakeGetKey;
    controller->input.getCursorPos = fakeGetCursorPos;
    controller->input.setInputMode = fakeSetInputMode;
}

void ControllerTest::frame(float dt, std::set<int> keys)
{
    fake.keysDown = std::move(keys);
    controller->update(dt, window);
}

void ControllerTest::press(int key, int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
        frame(dt, {key});
    frame(dt);
}

void ControllerTest::tap(std::initializer_list<int> keys, float dt)
{
    for (int key : keys)
        controller->presses.press(key);
    frame(dt);
}
