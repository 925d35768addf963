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
class PanelLayer {
public:
    PanelLayer() = default;
    ~PanelLayer();
    PanelLayer(const PanelLayer&) = delete;
    PanelLayer& operator=(const PanelLayer&) = delete;

    bool made() const { return context != nullptr; }
    // Passes an event on to Dear ImGui (once made).
    void feed(const InputEvent& event);
    // Starts a frame of panels over a window of `windowSize` (the events'
    // units) and `framebufferSize` pixels. `mouse`: whether the panels may
    // see the cursor (only while it is free; a captured cursor is the camera's).
    void beginFrame(float frameTime, bool mouse, WindowSize windowSize, WindowSize framebufferSize);
    // Draws the frame's panels over the bound framebuffer, which keeps its
    // top row first (the frame's picture); every GL state it touches is as
    // before afterwards.
    void endFrame();
    void shutdown();

private:
    void make();

    struct ImGuiContext* context = nullptr;
    // Keys and buttons down now, and those pressed since the last frame: a
    // press and release within one frame still reach Dear ImGui as a press.
    std::array<bool, GLFW_KEY_LAST + 1> keysDown{};
    std::array<bool, GLFW_KEY_LAST + 1> keysPressed{};
    // The modifiers held with the keys pressed since the last frame: Ctrl+End
    // is Ctrl+End even when Ctrl is let go before the frame that sees End.
    int modifiersOfPresses = 0;
    std::array<bool, GLFW_MOUSE_BUTTON_LAST + 1> buttonsDown{};
    std::array<bool, GLFW_MOUSE_BUTTON_LAST + 1> buttonsPressed{};
    double pointerX = -1.0;
    double pointerY = -1.0;
};
