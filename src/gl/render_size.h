#pragma once

// The size the window opens at, and the fixed size of every full-screen
// render target whatever the window's size: the shell's HDR image and the
// bloom's targets alike.
constexpr int windowWidth = 1280;
constexpr int windowHeight = 960;
