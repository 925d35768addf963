/*
 * Builds a frame's input in layers: the fixed-step form calls the window form, which reads both
 * sizes from GLFW and hands them to the form that needs no window.
 */
#include "app/frame_input.h"

#include <utility>

FrameInput frameInputOf(WindowSize units, WindowSize pixels, float frameTime, std::vector<InputEvent> events)
{
    FrameInput input;
    input.frameTime = frameTime;
    // The vector is this function's own, so it is moved rather than copied.
    input.events = std::move(events);
    input.windowSize = units;
    input.framebufferSize = pixels;
    return input;
}

FrameInput frameInputOf(GLFWwindow* window, float frameTime, std::vector<InputEvent> events)
{
    WindowSize units;
    WindowSize pixels;
    glfwGetWindowSize(window, &units.width, &units.height);
    glfwGetFramebufferSize(window, &pixels.width, &pixels.height);
    return frameInputOf(units, pixels, frameTime, std::move(events));
}

FrameInput fixedStepInputOf(GLFWwindow* window, float step)
{
    FrameInput input = frameInputOf(window, step);
    input.fixedStep = true;
    return input;
}
