#pragma once

#include "camera/camera.h"

// The cursor as the mouse look reads it, and the turns of the camera it
// makes. The look cursor
// moves by the cursor's motion that turns the view, and by no other: not
// where the platform put the cursor (capturing it again, say), nor motion
// that a panel took while it had the cursor. So the view never jumps when
// the cursor comes back from a panel, and a recording's cursor goes on from
// where it was.
class MouseLook {
public:
    // The cursor reported at (x, y); its motion since the last report turns
    // the view when `turns`.
    void cursorMoved(double x, double y, bool turns);
    // The cursor put at (x, y) without being moved: no motion.
    void cursorJumped(double x, double y);

    double cursorX() const { return lookX; }
    double cursorY() const { return lookY; }

    // Turns `camera` by the cursor's move since the last call, `mouseSensitivity`
    // degrees a unit, the pitch kept within 89 degrees of level; the first
    // call only takes the position as its reference.
    void turnCamera(Camera& camera, double xpos, double ypos);
    // The next turn takes its position as its reference again.
    void takeNextAsReference() { firstMouse = true; }

    bool firstMouse = true;
    double lastX = 0.0; // the cursor position of the last turn
    double lastY = 0.0;

private:
    double lookX = 0.0;
    double lookY = 0.0;
    // The reported cursor less the look cursor: every jump and untaken motion so far.
    double offsetX = 0.0;
    double offsetY = 0.0;
};
