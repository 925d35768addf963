#pragma once

#include "gl/gl.h"

// Dear ImGui on the program's window: its context and its GLFW and OpenGL
// back ends. They are made at the first frame that shows a panel, so a run
// that never shows one loads, prints and draws exactly what it did without
// them; and they go with shutdown(), while the GL context still exists.
class PanelLayer {
public:
    explicit PanelLayer(GLFWwindow* window);
    ~PanelLayer();
    PanelLayer(const PanelLayer&) = delete;
    PanelLayer& operator=(const PanelLayer&) = delete;

    // Starts a frame of panels. `mouse`: whether the panels may see the
    // cursor (only while it is free; a captured cursor is the camera's).
    void beginFrame(bool mouse);
    // Draws the frame's panels over the default framebuffer; every GL state
    // it touches is as before afterwards.
    void endFrame();
    // Whether the last frame's panels were under the cursor, so that a click
    // belongs to them.
    bool pointerOnPanels() const;
    void shutdown();

private:
    GLFWwindow* window;
    bool made = false;
};
