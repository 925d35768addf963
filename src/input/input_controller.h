#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "gl/gl.h"
#include "input/demo_file.h"
#include "input/demo_frame.h"
#include "input/input_source.h"
#include "input/key_binding.h"
#include "input/key_presses.h"

// Turns the keyboard and the mouse into camera motion and a few switches,
// polled once per frame; records demos of that input and plays them back.
// Presses that came and went between two polls are kept in `presses` (by the
// key callback), so every press acts once however short it was. Messages go to
// standard error.
class InputController {
public:
    // Builds the six movement bindings and loads the demo file (R records
    // to it, P plays it): when it opens, the controller starts out playing it back.
    explicit InputController(std::string demoFile = demoFileName);

    // One frame: playback or live look, then the keys, then the record step.
    void update(float deltaTime, GLFWwindow* window);
    // Movement bindings (when live), then R, P, Esc, F3, F4, F1, F6, F5, F2 and F12.
    void handleKeys(float deltaTime, GLFWwindow* window);
    // Replaces frames with the file's samples; stops playing when it cannot
    // be opened.
    void loadDemo(std::string fileName);
    // The cursor jumps without being moved when the window is resized or
    // regains focus, and when it is captured again: the next two readings
    // (the jump may come with the second) only become the new reference, and
    // the look and the recording go on from where they were.
    void rebaseLook();

    Camera* camera;
    std::string demoFile;
    bool wireframe = false;
    bool firstMouse = true;
    bool bloomEnabled = false;
    bool figuresShown = false;  // the figures panel over the frame (F1)
    bool settingsShown = false; // the settings panel (F6); the cursor is free meanwhile
    bool pointerOnPanel = false; // a click there works the panel, not the lamp
    // F5 was pressed: the shell rebuilds every shader program and clears this.
    bool reloadRequested = false;
    // F2 was pressed: the shell shows the frame's next image and clears this.
    bool nextViewRequested = false;
    bool recording = false;
    bool playing = true;
    bool looping = true; // false: playback ends at the last sample instead of starting over
    bool recordKeyHeld = false;
    bool playKeyHeld = false;
    bool wireframeKeyHeld = false;
    bool bloomKeyHeld = false;
    bool figuresKeyHeld = false;
    bool settingsKeyHeld = false;
    bool reloadKeyHeld = false;
    bool viewKeyHeld = false;
    bool screenshotKeyHeld = false;
    // F12 was pressed: the shell saves the frame's picture and clears this.
    bool screenshotRequested = false;
    double lastX = 0.0;
    double lastY = 0.0;
    // What a jump of the cursor added to its readings, taken off every
    // reading since, so a jump neither turns the camera nor enters a demo.
    double cursorOffsetX = 0.0;
    double cursorOffsetY = 0.0;
    int rebaseReadings = 0;
    float demoTime = 0.0f;
    std::vector<KeyBinding> bindings;
    std::vector<DemoFrame> frames;
    std::uint32_t playIndex = 0;
    InputSource input;
    KeyPresses presses;

private:
    // Turns the camera by the cursor's move since the last call; the first
    // call only takes the position as its reference.
    void look(double xpos, double ypos);
    bool keyDown(GLFWwindow* window, int key) const;
    // True once per press of `key`: for a press waiting in `presses`, or for
    // a key found down that was up at the last poll. `held` keeps the poll.
    bool newPress(GLFWwindow* window, int key, bool& held);
    // The cursor's position for the look, jumps taken off.
    void readCursor(GLFWwindow* window, double& xpos, double& ypos);
    void toggleSettings(GLFWwindow* window);
    void toggleRecording();
    void togglePlayback();
    void recordStep(float deltaTime, double xpos, double ypos);
    void playbackStep(float deltaTime);
    void replay(const DemoFrame& sample, float dt);
};
