/*
 * Joins the key state, the mouse look and the demo into one step per frame. Events between frames
 * only change stored state, except that keyEvent hands most action presses straight back to its
 * caller. The update then spends that state on the camera, from the demo while it plays and from
 * live input otherwise. In update, R is ignored during playback and P during recording.
 */
#include "input/input_controller.h"

#include <cstdio>
#include <utility>

#include "input/movement_keys.h"

namespace {

bool actsInUpdate(Action action)
{
    return action == Action::Record || action == Action::Play;
}

} // namespace

InputController::InputController(ControllerKeys keys_, Demo demo)
    : actionKeys(std::move(keys_.actions)),
      keys(std::move(keys_.standIns)),
      movement(movementBindings()),
      demoState(std::move(demo))
{
}

InputController::InputController(std::string demoFile, ControllerKeys keys_, Playback playback)
    : InputController(std::move(keys_), Demo(demoFile, playback == Playback::Looping))
{
    demoState.load(demoFile);
    // Read after the load, since a demo file that doesn't open leaves the controller live.
    startupDemoPlays = demoState.playing();
}

InputController InputController::withoutDemoFile(ControllerKeys keys)
{
    InputController controller(std::move(keys), Demo(demoFileName, true));
    // Nothing is loaded here; a later P loads the file through togglePlayback.
    controller.demoState.setPlaying(false);
    return controller;
}

std::optional<Action> InputController::keyEvent(int key, int action, bool withheld)
{
    // Repeats are no new presses.
    if (action == GLFW_RELEASE)
        keys.released(key);
    if (action != GLFW_PRESS)
        return std::nullopt;
    keys.pressed(key, withheld);
    if (withheld)
        return std::nullopt;
    for (const ActionKey& actionKey : actionKeys)
        if (actionKey.key == key && !actsInUpdate(actionKey.action)) {
            // Uses up the press counted above, so it doesn't stay waiting after its action was
            // given out.
            keys.takeOne(key);
            return actionKey.action;
        }
    return std::nullopt;
}

void InputController::cursorMoved(double x, double y, bool turns)
{
    cursorLook.cursorMoved(x, y, turns);
}

void InputController::cursorJumped(double x, double y)
{
    cursorLook.cursorJumped(x, y);
}

bool InputController::update(float deltaTime, Camera& camera, LiveControls live)
{
    if (demoState.playing()) {
        demoState.playbackStep(
            deltaTime, [&](const DemoFrame& sample, float dt) { replay(sample, dt, camera); },
            [&] { resetToDefaultPose(camera); });
        // The demo drives the movement keys; taps meanwhile are dropped.
        for (const KeyBinding& binding : movement)
            keys.takeAll(binding.key);
    } else {
        // The turn is measured from the last turnCamera call, so look-cursor motion gathered while
        // turning is off shows in the next turn.
        if (live.turn)
            cursorLook.turnCamera(camera, cursorLook.cursorX(), cursorLook.cursorY());
        moveWithKeys(movement, keys, camera, deltaTime, live.move);
    }

    // R and P act once per press, however long they are held; a press
    // ignored in the other mode is used up all the same. A second press that
    // came within the same frame acts in the next one.
    bool saved = false;
    // The toggles run before the record step: the frame in which R starts a recording already
    // gives a sample, and the one in which R stops it adds none.
    for (const ActionKey& key : actionKeys) {
        // The action is tested first, so presses of the other action keys aren't taken here.
        if (!actsInUpdate(key.action) || !keys.takeOne(key.key))
            continue;
        if (key.action == Action::Record && !demoState.playing()) {
            if (demoState.recording())
                saved = demoState.stopRecording();
            else
                demoState.startRecording();
        } else if (key.action == Action::Play && !demoState.recording()) {
            togglePlayback(camera);
        }
    }
    // R is ignored while playing, so a recording frame always read the live cursor above.
    if (demoState.recording())
        demoState.recordStep(deltaTime, cursorLook.cursorX(), cursorLook.cursorY(), pressedKeys(movement));
    return saved;
}

bool InputController::finishRecording()
{
    return demoState.recording() && demoState.stopRecording();
}

void InputController::togglePlayback(Camera& camera)
{
    // Only the constructor sets this, so after the first toggle it stays false, even when P starts
    // playback again.
    startupDemoPlays = false;
    if (demoState.playing()) {
        demoState.setPlaying(false);
        std::fprintf(stderr, "Playback stopped\n");
        return;
    }
    std::fprintf(stderr, "Starting playback...\n");
    // Set before the load, which can turn playing off again when the file can't be read;
    // playFromStart relies on the same order.
    demoState.setPlaying(true);
    demoState.load(demoState.file());
    resetToDefaultPose(camera);
}

PlaybackStart InputController::playFromStart(const std::string& fileName, Camera& camera)
{
    startupDemoPlays = false;
    demoState.setPlaying(true);
    demoState.load(fileName);
    // Every start turns from the same view.
    cursorLook.takeNextAsReference();
    resetToDefaultPose(camera);
    if (!demoState.playing())
        return PlaybackStart::Unreadable;
    // A file that opened without a sample still counts as playing, so it needs its own answer.
    return demoState.frames().empty() ? PlaybackStart::NoSample : PlaybackStart::Playing;
}

void InputController::replay(const DemoFrame& sample, float dt, Camera& camera)
{
    // The turn comes before the move, as in a live frame, so the keys fly along the view this
    // sample gives.
    cursorLook.turnCamera(camera, double(sample.x), double(sample.y));
    moveAsRecorded(movement, sample.keys, camera, dt);
}
