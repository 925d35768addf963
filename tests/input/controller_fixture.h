#pragma once

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "input/input_controller.h"
#include "support/temp_dir.h"

// Key state and cursor position that a test sets frame by frame.
struct FakeInput {
    std::set<int> keysDown;
    double x = 0.0;
    double y = 0.0;
    int cursorMode = GLFW_CURSOR_DISABLED; // as the controller last set it
};

// Runs each test in a fresh working directory (where the controller reads and
// writes "demo.txt"), with the global camera and light back at their start
// values and the controller reading a FakeInput instead of GLFW.
class ControllerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Constructs the controller, which loads its demo file ("demo.txt"
    // unless told otherwise) from the directory.
    void start(const std::string& demoFile = demoFileName);
    // One frame of `dt` seconds with exactly these keys down.
    void frame(float dt, std::set<int> keys = {});
    // Holds `key` for `frames` frames, then releases it for one.
    void press(int key, int frames = 1, float dt = 0.01f);
    // Presses and releases each of `keys` between two polls (GLFW reports
    // the presses), then runs one frame in which they are all up again.
    void tap(std::initializer_list<int> keys, float dt = 0.01f);
    std::string demoPath() const { return dir.file("demo.txt"); }

    TempDir dir;
    FakeInput fake;
    std::unique_ptr<InputController> controller;
    GLFWwindow* window = nullptr; // tests that use GL state give it a real window

private:
    std::string previousDir;
};
