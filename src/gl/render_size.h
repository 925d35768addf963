#pragma once

// The size the window opens at, and the fixed size of every full-screen
// render target whatever the window's size: the shell's HDR image and the
// bloom's targets alike.
constexpr int windowWidth = 1280;
constexpr int windowHeight = 960;

// The window's framebuffer in pixels (twice the window's size on a
// high-density display), kept current by the window's size callback. The
// composite covers all of it, and pictures of the frame are this size.
struct FramebufferSize {
    int width = windowWidth;
    int height = windowHeight;
};
extern FramebufferSize windowFramebufferSize;
