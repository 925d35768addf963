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

bool knownKey(int key)
{
    return key >= 0 && key <= GLFW_KEY_LAST;
}

} // namespace

InputController::InputController(std::vector<ActionKey> actionKeys_)
    : camera(&::camera), actionKeys(std::move(actionKeys_))
{
    buildBindings();
}

InputController::InputController(std::string demoFile_, std::vector<ActionKey> actionKeys_)
    : InputController(std::move(actionKeys_))
{
    demoFile = std::move(demoFile_);
    loadDemo(demoFile);
}

InputController InputController::withoutDemoFile(std::vector<ActionKey> actionKeys)
{
    InputController controller(std::move(actionKeys));
    controller.playing = false;
    return controller;
}

void InputController::buildBindings()
{
    bindings.push_back(moveBinding(GLFW_KEY_W, camera, &Camera::front, 1.0f));
    bindings.push_back(moveBinding(GLFW_KEY_A, camera, &Camera::right, -1.0f));
    bindings.push_back(moveBinding(GLFW_KEY_S, camera, &Camera::front, -1.0f));
    bindings.push_back(moveBinding(GLFW_KEY_D, camera, &Camera::right, 1.0f));
    bindings.push_back(climbBinding(GLFW_KEY_SPACE, camera, 1.0f));
    bindings.push_back(climbBinding(GLFW_KEY_LEFT_CONTROL, camera, -1.0f));
}

void InputController::keyEvent(int key, int action)
{
    if (!knownKey(key))
        return;
    // Repeats are no new presses.
    if (action == GLFW_PRESS) {
        presses.press(key);
        keysDown[size_t(key)] = true;
    } else if (action == GLFW_RELEASE) {
        keysDown[size_t(key)] = false;
    }
}

void InputController::cursorMoved(double x, double y)
{
    cursorX = x - jumpX;
    cursorY = y - jumpY;
}

void InputController::cursorJumped(double x, double y)
{
    jumpX = x - cursorX;
    jumpY = y - cursorY;
}

std::vector<Action> InputController::update(float deltaTime, LiveControls live)
{
    // While the look is off (the cursor works a panel) the view holds still,
    // and so does a recording's cursor.
    double xpos = lastX;
    double ypos = lastY;
    if (playing) {
        playbackStep(deltaTime);
    } else if (live.look) {
        xpos = cursorX;
        ypos = cursorY;
        look(xpos, ypos);
    }
    moveWithBindings(deltaTime, live.move);

    // Each key acts once per press, however long it is held; a press
    // ignored in the other mode is used up all the same. A second press that
    // came within the same frame acts in the next one.
    std::vector<Action> actions;
    for (const ActionKey& key : actionKeys) {
        if (!presses.takeOne(key.key))
            continue;
        if (key.action == Action::Record) {
            if (!playing)
                toggleRecording();
        } else if (key.action == Action::Play) {
            if (!recording)
                togglePlayback();
        } else {
            actions.push_back(key.action);
        }
    }
    // R is ignored while playing, so a recording frame always read the live cursor above.
    if (recording)
        recordStep(deltaTime, xpos, ypos);
    return actions;
}

// A movement key tapped since the last frame moves for this frame, as if
// held through it. While playing, the demo drives the bindings and taps are
// dropped.
void InputController::moveWithBindings(float deltaTime, bool live)
{
    for (KeyBinding& binding : bindings) {
        const bool tapped = presses.takeAll(binding.key);
        if (playing)
            continue;
        binding.pressed = live && (tapped || keysDown[size_t(binding.key)]);
        if (binding.pressed)
            binding.action(deltaTime);
    }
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
