#pragma once

// The size the window opens at.
constexpr int windowWidth = 1280;
constexpr int windowHeight = 960;

// A window's size, in its own units (where the cursor's positions lie) or in
// pixels (its framebuffer: twice its units on a high-density display).
struct WindowSize {
    int width = windowWidth;
    int height = windowHeight;
};

// The size of the frame's render targets (the picture, the scene's HDR
// image and the bloom's targets): the window's framebuffer in pixels times
// the render scale, at least a pixel each way.
struct TargetSize {
    int width = windowWidth;
    int height = windowHeight;
    bool operator==(const TargetSize& other) const { return width == other.width && height == other.height; }
    bool operator!=(const TargetSize& other) const { return !(*this == other); }
};
TargetSize scaledTargetSize(WindowSize framebuffer, float renderScale);
