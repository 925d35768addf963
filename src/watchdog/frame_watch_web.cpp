#include "watchdog/frame_watch.h"

// The page's frames are watched by the browser, which loses the context of
// a shader that never ends; WebGL cannot wait for the GL, and the page has
// no thread to watch with.

struct FrameWatch::Watchdog {};

FrameWatch::FrameWatch(double) {}

FrameWatch::~FrameWatch() = default;

void FrameWatch::watch(const std::string&) {}

void FrameWatch::waitForGl() {}
