#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/picture_target.h"
#include "app/scene.h"
#include "input/action.h"
#include "input/input_controller.h"
#include "input/input_event.h"
#include "panels/panels.h"
#include "passes/frame_pass.h"
#include "reload/shader_watch.h"
#include "settings/settings.h"

// What a frame is given by its host.
struct FrameInput {
    float frameTime = 0.0f;          // seconds since the last frame: the frame's only time step
    std::vector<InputEvent> events;  // what came since the last frame, in order
};

// What a frame asks of its host, which alone talks to the window.
struct FrameRequests {
    bool quit = false;
    bool screenshot = false;        // save the picture (F12)
    std::optional<bool> freeCursor; // free the cursor (true) or capture it again (false)
};

// What a host offers the frame beyond the scene.
struct AppHost {
    // A person's keys and mouse drive the camera; without them (pictures and
    // videos of the scene, the benchmark) only a recording moves it.
    bool liveInput = false;
    // The window whose person works the panels; null for a host that shows none.
    GLFWwindow* panelWindow = nullptr;
    // Rebuild the programs made from a shader file when it is saved.
    bool watchShaders = false;
};

// Everything a frame reads and changes, and the one frame function that every
// host calls once a frame: the window's loop, the fixed-step runs that write
// pictures and videos, the benchmark and the web page. Each value has one
// owner here: the look and the switches are `settings`, the camera is the
// global `camera`.
class App {
public:
    // Makes the scene (shaders/ and models/ in `dataDir`) after the
    // controller, which the host made first.
    App(const std::string& dataDir, const Settings& settings, InputController controller, const AppHost& host);
    // Releases what lives in the GL context: call while it exists.
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // One frame: the events, the camera and the keys, the programs asked
    // for, then the passes into the picture. The host shows the picture or
    // reads it back.
    FrameRequests frame(const FrameInput& input);

    Settings settings;
    InputController controller;
    Scene scene;
    PictureTarget picture;
    std::unique_ptr<Panels> panels;           // null: this host shows none
    std::unique_ptr<ShaderWatch> shaderWatch; // null: programs are rebuilt on F5 only
    // Runs each pass of the frame, inside the pass's debug group; the
    // figures panel and the benchmark time the passes through it.
    PassRunner runPass = runUntimed;

private:
    void offerToControls(const InputEvent& event, FrameRequests& requests);
    void apply(Action action, FrameRequests& requests);
    void rebuildProgramsAskedFor();
    void draw(float frameTime);

    bool liveInput;
    bool rebuildAsked = false;
};
