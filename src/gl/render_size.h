#pragma once

// The size the window opens at, and the fixed size of every full-screen
// render target whatever the window's size: the shell's HDR image and the
// bloom's targets alike.
constexpr int windowWidth = 1280;
constexpr int windowHeight = 960;

// The size of the frame's render targets (the scene's HDR image and the
// bloom's targets): the window's size times the render scale, at least a
// pixel each way.
struct TargetSize {
    int width = windowWidth;
    int height = windowHeight;
    bool operator==(const TargetSize& other) const { return width == other.width && height == other.height; }
    bool operator!=(const TargetSize& other) const { return !(*this == other); }
};
TargetSize scaledTargetSize(float renderScale);

// The window's framebuffer in pixels (twice the window's size on a
// high-density display), kept current by the window's size callback. The
// composite covers all of it, and pictures of the frame are this size.
struct FramebufferSize {
    int width = windowWidth;
    int height = windowHeight;
};
extern FramebufferSize windowFramebufferSize;
