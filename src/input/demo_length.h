#pragma once

#include <vector>

#include "input/demo_frame.h"

// The frames a fixed step of `step` seconds takes to play a recording from
// its first sample to its last, from 1 to `maxFrames`: a recording of 2 s
// takes 120 frames of 1/60 s.
int framesToPlayThrough(const std::vector<DemoFrame>& samples, float step, int maxFrames);
