#pragma once

#include <vector>

// What a key press or a click asks of the demo, beyond flying the camera.
enum class Action {
    Record,        // start or stop recording the flight
    Play,          // start or stop playing the recording back
    Quit,
    Wireframe,     // wireframe on or off
    Bloom,         // bloom on or off
    Figures,       // the figures panel shown or hidden
    SettingsPanel, // the settings panel shown or hidden, the cursor freed for it or captured again
    ShaderEditor,  // the shader editor shown or hidden, the cursor freed for it or captured again
    Reload,        // every shader program built again
    NextView,      // the next of the frame's images
    Screenshot,    // the picture saved
    MoveLamp,      // the floor's lamp moved to the camera (a left click)
};

// A key that acts once per press.
struct ActionKey {
    int key; // GLFW key code
    Action action;
};

// The desktop's keys, in the order a frame takes their presses: R, P, Esc,
// F3, F4, F1, F6, F7, F5, F2, F12.
extern const std::vector<ActionKey> desktopActionKeys;
