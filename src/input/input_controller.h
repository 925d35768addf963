#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "camera/camera.h"
#include "input/action.h"
#include "input/demo.h"
#include "input/demo_file.h"
#include "input/key_binding.h"
#include "input/key_state.h"
#include "input/mouse_look.h"

// The keys a controller acts on beyond the six movement keys: the action
// keys, each acting once per press, and keys that stand in for others
// (pairs of the key and the key it stands for).
struct ControllerKeys {
    std::vector<ActionKey> actions = desktopActionKeys;
    std::vector<std::pair<int, int>> standIns;
};

// What a frame lets the controller do with a person's input: turn the view
// by the cursor's motion (only where a person works the window), and fly by
// the movement keys (not while a panel takes the keys).
struct LiveControls {
    bool turn = true;
    bool move = true;
};

// Whether a demo that plays starts over after its last sample.
enum class Playback { Looping, Once };

// Why a demo cannot be played from its start.
enum class PlaybackStart { Playing, Unreadable, NoSample };

// Turns keys and cursor motion into camera motion and actions, records
// demos of that input and plays them back: the key state and the movement
// keys (key_state.h, movement_keys.h), the mouse look (mouse_look.h) and the
// demo (demo.h), in the order a frame takes them. Events come in as they came,
// every one the panels have seen first; the camera is the app's, handed in
// each frame. Messages go to standard error.
class InputController {
public:
    // Loads the demo file (R records to it, P plays it): when it opens, the
    // controller starts out playing it back.
    explicit InputController(std::string demoFile = demoFileName, ControllerKeys keys = {},
                             Playback playback = Playback::Looping);
    // A controller that reads no demo file and so starts live.
    static InputController withoutDemoFile(ControllerKeys keys = {});

    // A key went down or up. Its held state follows every event; a press the
    // panels keep (`withheld`) acts nowhere. Gives the action of a press
    // that acts as it comes: every action key's but R's and P's, which the
    // frame's update takes.
    std::optional<Action> keyEvent(int key, int action, bool withheld = false);
    // The cursor reported at (x, y): its motion turns the view when `turns`
    // (not while a panel has the cursor).
    void cursorMoved(double x, double y, bool turns = true);
    // The platform put the cursor at (x, y) without its being moved: the
    // mouse look and the recording go on from where they were.
    void cursorJumped(double x, double y);

    // One frame: playback or the live mouse look and movement keys, R and P,
    // then the record step. True when a recording ended and was saved in
    // this frame.
    bool update(float deltaTime, Camera& camera, LiveControls live = {});
    // The program ends: a recording under way stops and is saved as R stops
    // and saves it, with the same lines. True when one was saved.
    bool finishRecording();

    // Plays `fileName` from its first sample, the camera in its default pose
    // and the first sample's cursor taken as the mouse look's reference.
    PlaybackStart playFromStart(const std::string& fileName, Camera& camera);

    const Demo& demo() const { return demoState; }
    // Whether the demo file found at start-up still plays: a person's keys
    // and mouse fly nothing until P stops it.
    bool playsStartupDemo() const { return startupDemoPlays; }
    const MouseLook& mouseLook() const { return cursorLook; }
    const std::vector<KeyBinding>& bindings() const { return movement; }

private:
    InputController(ControllerKeys keys, Demo demo);
    void togglePlayback(Camera& camera);
    void replay(const DemoFrame& sample, float dt, Camera& camera);

    std::vector<ActionKey> actionKeys;
    KeyState keys;
    std::vector<KeyBinding> movement;
    MouseLook cursorLook;
    Demo demoState;
    bool startupDemoPlays = false;
};
