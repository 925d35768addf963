#pragma once

#include <map>
#include <string>

#include "passes/frame_pass.h"

// What the figures panel shows.
struct Figures {
    double framesPerSecond = 0.0;
    double frameMs = 0.0;
    // GPU milliseconds of each pass of a recent frame; a pass without an
    // entry has no figure (not timed yet, or the blur with bloom off).
    std::map<FramePass, double> passMs;
    bool bloom = false;
    bool wireframe = false;
    bool recording = false;
    bool playing = false;
    float scale = 1.0f;          // the render scale in use
    bool automaticScale = false; // chosen each frame to hold the frame near its target
    float frameTarget = 0.0f;    // milliseconds
};

// The panel's lines, one figure or two switches a line.
std::string figuresText(const Figures& figures);
