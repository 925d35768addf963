#pragma once

#include <array>

#include "gl/gl.h"
#include "gl/render_size.h"
#include "input/input_event.h"

// Dear ImGui on the program's window: its context, its OpenGL renderer and
// the events it is fed. They are made at the first frame that shows a
// panel, so a run that never shows one loads, prints and draws exactly what
// it did without them; and they go with shutdown(), while the GL context
// still exists. Dear ImGui sees only the events it is given here, in the
// order they came: nothing is read from the window behind the frame's back.
//
// Dear ImGui 1.86 reads each key's and button's state, and the pointer's
// place, once a frame, and a text field takes the mouse first, then the
// frame's characters (none while Ctrl is down), then its keys. So the events
// of one frame of the demo may need several frames of Dear ImGui to act in
// their order: seesOutOfOrder() tells which event must wait for the next one.
class PanelLayer {
public:
    PanelLayer() = default;
    ~PanelLayer();
    PanelLayer(const PanelLayer&) = delete;
    PanelLayer& operator=(const PanelLayer&) = delete;

    bool made() const { return context != nullptr; }
    // Whether `event`, fed now, would act out of its order in the frame the
    // events since the last one make: a key or button that already changed
    // in it, characters and changes of keys or buttons in one frame, the
    // pointer moved after a button or the wheel that should act where it
    // was.
    bool seesOutOfOrder(const InputEvent& event) const;
    // Whether events fed since the last frame wait for one to act: keys,
    // buttons, characters or the wheel.
    bool eventsWaiting() const { return changedSinceFrame || typedSinceFrame || turnedSinceFrame; }
    // Passes an event on to Dear ImGui (once made). Of the keys only those it
    // reads are taken: the ones its fields and controls use, and the modifiers.
    void feed(const InputEvent& event);
    // Starts a frame of panels over a window of `windowSize` (the events'
    // units) and `framebufferSize` pixels. `mouse`: whether the panels may
    // see the cursor (only while it is free; a captured cursor is the
    // camera's). `again`: a further frame within one frame of the demo,
    // which takes a moment and repeats no key held (the first one takes the
    // demo's `frameTime`), so that Dear ImGui's key repeat counts the demo's
    // frames as it always did.
    void beginFrame(float frameTime, bool again, bool mouse, WindowSize windowSize, WindowSize framebufferSize);
    // Ends the frame's layout, drawing nothing.
    void endFrame();
    // Draws the last frame laid out over the bound framebuffer, which keeps
    // its top row first (the frame's picture); every GL state it touches is
    // as before afterwards.
    void draw();
    void shutdown();

private:
    void make();
    bool reads(const InputEvent& key) const;

    struct ImGuiContext* context = nullptr;
    // The keys Dear ImGui reads, by their GLFW codes.
    std::array<bool, GLFW_KEY_LAST + 1> keysRead{};
    // Keys and buttons down, as the events left them, and those that went
    // down or up since the last frame.
    std::array<bool, GLFW_KEY_LAST + 1> keysDown{};
    std::array<bool, GLFW_KEY_LAST + 1> keysChanged{};
    std::array<bool, GLFW_MOUSE_BUTTON_LAST + 1> buttonsDown{};
    std::array<bool, GLFW_MOUSE_BUTTON_LAST + 1> buttonsChanged{};
    bool changedSinceFrame = false;       // a key or a button
    bool buttonChangedSinceFrame = false;
    bool typedSinceFrame = false;         // characters
    bool turnedSinceFrame = false;        // the wheel
    double pointerX = -1.0;
    double pointerY = -1.0;
    float repeatDelay = 0.0f; // Dear ImGui's own wait before a held key repeats
};
