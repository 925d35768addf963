/*
 * Packs the window's current sizes, a time step and the events into one value; the fixed-step
 * variant builds on the general one and marks its result.
 */
#include "app/frame_input.h"

#include <utility>

FrameInput frameInputOf(GLFWwindow* window, float frameTime, std::vector<InputEvent> events)
{
    FrameInput input;
    input.frameTime = frameTime;
    input.events = std::move(events);
    glfwGetWindowSize(window, &input.windowSize.width, &input.windowSize.height);
    glfwGetFramebufferSize(window, &input.framebufferSize.width, &input.framebufferSize.height);
    return input;
}

FrameInput fixedStepInputOf(GLFWwindow* window, float step)
{
    FrameInput input = frameInputOf(window, step);
    input.fixedStep = true;
    return input;
}
