#include "input/input_controller.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "input/demo_file.h"

namespace {

constexpr glm::vec3 worldVertical(0.0f, 1.0f, 0.0f);

// Moves the camera along a direction read at each call, scaled by its speed.
KeyBinding moveBinding(int key, Camera* target, glm::vec3 Camera::*direction, float sign)
{
    return {key, false, [target, direction, sign](float dt) {
                target->position += sign * (target->*direction * target->movementSpeed * dt);
            }};
}

KeyBinding climbBinding(int key, Camera* target, float sign)
{
    return {key, false, [target, sign](float dt) {
                target->position += sign * (worldVertical * target->movementSpeed * dt);
            }};
}

} // namespace

InputController::InputController(std::string demoFile_) : camera(&::camera), demoFile(std::move(demoFile_))
{
    bindings.push_back(moveBinding(GLFW_KEY_W, camera, &Camera::front, 1.0f));
    bindings.push_back(moveBinding(GLFW_KEY_A, camera, &Camera::right, -1.0f));
    bindings.push_back(moveBinding(GLFW_KEY_S, camera, &Camera::front, -1.0f));
    bindings.push_back(moveBinding(GLFW_KEY_D, camera, &Camera::right, 1.0f));
    bindings.push_back(climbBinding(GLFW_KEY_SPACE, camera, 1.0f));
    bindings.push_back(climbBinding(GLFW_KEY_LEFT_CONTROL, camera, -1.0f));
    loadDemo(demoFile);
}

void InputController::update(float deltaTime, GLFWwindow* window)
{
    double xpos = 0.0;
    double ypos = 0.0;
    if (playing) {
        playbackStep(deltaTime);
    } else if (settingsShown) {
        // The free cursor works the panel; the view holds still.
        xpos = lastX;
        ypos = lastY;
    } else {
        readCursor(window, xpos, ypos);
        look(xpos, ypos);
    }
    handleKeys(deltaTime, window);
    // R is ignored while playing, so a recording frame always read the cursor above.
    if (recording)
        recordStep(deltaTime, xpos, ypos);
}

void InputController::rebaseLook()
{
    // Before the first look the first reading is the reference anyway (the
    // window gains focus as it opens).
    if (!firstMouse)
        rebaseReadings = 2;
}

void InputController::readCursor(GLFWwindow* window, double& xpos, double& ypos)
{
    input.getCursorPos(window, &xpos, &ypos);
    if (rebaseReadings > 0) {
        cursorOffsetX = xpos - lastX;
        cursorOffsetY = ypos - lastY;
        --rebaseReadings;
    }
    xpos -= cursorOffsetX;
    ypos -= cursorOffsetY;
}

void InputController::look(double xpos, double ypos)
{
    if (firstMouse) {
        lastX = xpos;
        lastY = ypos;
        firstMouse = false;
    }
    const float xoffset = static_cast<float>(xpos - lastX);
    const float yoffset = static_cast<float>(lastY - ypos); // screen y grows downwards
    camera->yaw += camera->mouseSensitivity * xoffset;
    camera->pitch = std::max(std::min(camera->pitch + camera->mouseSensitivity * yoffset, 89.0f), -89.0f);
    camera->updateCameraVectors();
    lastX = xpos;
    lastY = ypos;
}

bool InputController::keyDown(GLFWwindow* window, int key) const
{
    return input.getKey(window, key) == GLFW_PRESS;
}

bool InputController::newPress(GLFWwindow* window, int key, bool& held)
{
    const bool down = keyDown(window, key);
    const bool pressed = presses.takeOne(key) || (down && !held);
    held = down;
    return pressed;
}

void InputController::handleKeys(float deltaTime, GLFWwindow* window)
{
    // A movement key tapped since the last frame moves for this frame, as if
    // held through it. While playing, the demo drives the bindings and taps
    // are dropped.
    for (KeyBinding& binding : bindings) {
        const bool tapped = presses.takeAll(binding.key);
        if (playing)
            continue;
        binding.pressed = tapped || keyDown(window, binding.key);
        if (binding.pressed)
            binding.action(deltaTime);
    }

    // Each switch acts once per press, however long the key is held; a
    // press ignored in the other mode is used up all the same. A second
    // press that came within the same frame acts in the next one.
    if (newPress(window, GLFW_KEY_R, recordKeyHeld) && !playing)
        toggleRecording();
    if (newPress(window, GLFW_KEY_P, playKeyHeld) && !recording)
        togglePlayback();

    if (presses.takeAll(GLFW_KEY_ESCAPE) || keyDown(window, GLFW_KEY_ESCAPE))
        glfwSetWindowShouldClose(window, GLFW_TRUE);

    if (newPress(window, GLFW_KEY_F3, wireframeKeyHeld)) {
        wireframe = !wireframe;
        glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
    }
    if (newPress(window, GLFW_KEY_F4, bloomKeyHeld))
        bloomEnabled = !bloomEnabled;
    if (newPress(window, GLFW_KEY_F1, figuresKeyHeld))
        figuresShown = !figuresShown;
    if (newPress(window, GLFW_KEY_F6, settingsKeyHeld))
        toggleSettings(window);
    if (newPress(window, GLFW_KEY_F5, reloadKeyHeld))
        reloadRequested = true;
    if (newPress(window, GLFW_KEY_F2, viewKeyHeld))
        nextViewRequested = true;
    if (newPress(window, GLFW_KEY_F12, screenshotKeyHeld))
        screenshotRequested = true;
}

void InputController::toggleSettings(GLFWwindow* window)
{
    settingsShown = !settingsShown;
    input.setInputMode(window, GLFW_CURSOR, settingsShown ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_DISABLED);
    pointerOnPanel = false;
    if (!settingsShown)
        rebaseLook(); // captured again: the cursor was put back in the middle
}

void InputController::toggleRecording()
{
    recording = !recording;
    if (recording) {
        std::fprintf(stderr, "recording...\n");
        frames.clear();
        demoTime = 0.0f;
    } else {
        saveDemo(frames, demoFile);
        std::fprintf(stderr, "stopped recording\n");
    }
}

void InputController::togglePlayback()
{
    playing = !playing;
    if (playing) {
        std::fprintf(stderr, "Starting playback...\n");
        loadDemo(demoFile);
        resetToDefaultPose(*camera);
    } else {
        std::fprintf(stderr, "Playback stopped\n");
    }
}
