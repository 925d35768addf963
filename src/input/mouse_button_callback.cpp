#include "input/mouse_button_callback.h"

#include "input/scene_light.h"
#include "camera/camera.h"

void mouseButtonCallback(GLFWwindow*, int button, int action, int)
{
    if (button == GLFW_MOUSE_BUTTON_LEFT && action == GLFW_PRESS)
        sceneLightPos = camera.position;
}
