#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/input_controller.h"
#include "support/temp_dir.h"

// Key state and cursor position that a test sets frame by frame.
struct FakeInput {
    std::set<int> keysDown;
    double x = 0.0;
    double y = 0.0;
};

// Runs each test in a fresh working directory (where the controller reads and
// writes "demo.txt"), with a camera in its start values, and tells the
// controller of key and cursor events as a window would.
class ControllerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Constructs the controller, which loads its demo file ("demo.txt"
    // unless told otherwise) from the directory.
    void start(const std::string& demoFile = demoFileName, Playback playback = Playback::Looping);
    // One frame of `dt` seconds with exactly these keys down: the presses
    // and releases since the last frame and the cursor's move, if any (a
    // move that turns the view only with the look on), then the update.
    // Gives the actions the presses asked for.
    std::vector<Action> frame(float dt, std::set<int> keys = {}, LiveControls live = {});
    // A key event as the window sends it, with the action it asked for, if any.
    std::vector<Action> send(int key, int action);
    // Holds `key` for `frames` frames, then releases it for one; every
    // action asked for meanwhile.
    std::vector<Action> press(int key, int frames = 1, float dt = 0.01f);
    // Presses and releases each of `keys` between two frames, then runs one
    // frame in which they are all up again.
    std::vector<Action> tap(std::initializer_list<int> keys, float dt = 0.01f);
    std::string demoPath() const { return dir.file("demo.txt"); }

    TempDir dir;
    FakeInput fake;
    Camera camera = cameraInDefaultPose();
    std::unique_ptr<InputController> controller;
    // Whether the last update saved a recording.
    bool saved = false;

private:
    std::string previousDir;
    std::set<int> keysSent;
    double cursorSentX = 0.0;
    double cursorSentY = 0.0;
};
