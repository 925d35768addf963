#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "gl/gl.h"
#include "input/action.h"
#include "input/demo_file.h"
#include "input/demo_frame.h"
#include "input/key_binding.h"
#include "input/key_presses.h"

// What the frame lets the controller do with the live input: the look while
// the cursor is captured, the movement while no panel is taking the keys.
struct LiveControls {
    bool look = true;
    bool move = true;
};

// Turns keys and cursor motion into camera motion and actions, once per
// frame; records demos of that input and plays them back. It is told of
// every event the panels do not keep, as it comes, and acts on them in
// update(). Messages go to standard error.
class InputController {
public:
    // Builds the six movement bindings and loads the demo file (R records
    // to it, P plays it): when it opens, the controller starts out playing
    // it back. `actionKeys` are the keys that act once per press.
    explicit InputController(std::string demoFile = demoFileName,
                             std::vector<ActionKey> actionKeys = desktopActionKeys);

    // A controller that reads no demo file and so starts live.
    static InputController withoutDemoFile(std::vector<ActionKey> actionKeys = desktopActionKeys);

    // The events, in the order they came.
    void keyEvent(int key, int action);
    void cursorMoved(double x, double y);
    // The platform put the cursor somewhere without its being moved
    // (capturing it again, say): the look and the recording go on from
    // where they were.
    void cursorJumped(double x, double y);

    // One frame: playback or the live look, the movement bindings, R and P,
    // then the record step. Gives the other actions whose keys were pressed
    // since the last frame, in the order of the action keys, one press of
    // each a frame.
    std::vector<Action> update(float deltaTime, LiveControls live = {});
    // Replaces frames with the file's samples; stops playing when it cannot
    // be opened.
    void loadDemo(std::string fileName);

    Camera* camera;
    std::string demoFile;
    std::vector<ActionKey> actionKeys;
    bool firstMouse = true;
    bool recording = false;
    bool playing = true;
    bool looping = true; // false: playback ends at the last sample instead of starting over
    double lastX = 0.0;  // the cursor position of the last look update
    double lastY = 0.0;
    float demoTime = 0.0f;
    std::vector<KeyBinding> bindings;
    std::vector<DemoFrame> frames;
    std::uint32_t playIndex = 0;

private:
    explicit InputController(std::vector<ActionKey> actionKeys);
    void buildBindings();
    // Turns the camera by the cursor's move since the last call; the first
    // call only takes the position as its reference.
    void look(double xpos, double ypos);
    void moveWithBindings(float deltaTime, bool live);
    void toggleRecording();
    void togglePlayback();
    void recordStep(float deltaTime, double xpos, double ypos);
    void playbackStep(float deltaTime);
    void replay(const DemoFrame& sample, float dt);

    KeyPresses presses;
    std::array<bool, GLFW_KEY_LAST + 1> keysDown{};
    // The cursor for the look: its reported position less every jump so far.
    double cursorX = 0.0;
    double cursorY = 0.0;
    double jumpX = 0.0;
    double jumpY = 0.0;
};
