#include "input/mouse_look.h"

#include <algorithm>

void MouseLook::cursorMoved(double x, double y, bool turns)
{
    if (!turns) {
        cursorJumped(x, y);
        return;
    }
    lookX = x - offsetX;
    lookY = y - offsetY;
}

// The look cursor stays; the reported one is that far from it from now on.
void MouseLook::cursorJumped(double x, double y)
{
    offsetX = x - lookX;
    offsetY = y - lookY;
}

void MouseLook::turnCamera(Camera& camera, double xpos, double ypos)
{
    if (firstMouse) {
        lastX = xpos;
        lastY = ypos;
        firstMouse = false;
    }
    const float xoffset = static_cast<float>(xpos - lastX);
    const float yoffset = static_cast<float>(lastY - ypos); // screen y grows downwards
    camera.yaw += camera.mouseSensitivity * xoffset;
    camera.pitch = std::max(std::min(camera.pitch + camera.mouseSensitivity * yoffset, 89.0f), -89.0f);
    camera.updateCameraVectors();
    lastX = xpos;
    lastY = ypos;
}
