/*
 * Turns a filled-in Figures into the panel's text, formatting each number through one shared
 * helper.
 */
#include "panels/figures_text.h"

#include <cstdio>

namespace {

std::string line(const char* format, const char* label, double value)
{
    // A line too long for the buffer is cut, not overrun, and still ends in a null.
    char text[64];
    std::snprintf(text, sizeof text, format, label, value);
    return text;
}

const char* onOff(bool on)
{
    return on ? "on" : "off";
}

} // namespace

std::string figuresText(const Figures& figures)
{
    std::string text = line("%s %.1f\n", "frames/s", figures.framesPerSecond);
    text += line("%s %.1f ms\n", "frame", figures.frameMs);
    // For example "scale 0.75 (auto, target 17 ms)" for a target of 16.67.
    text += line("%s %.2f", "scale", figures.scale) +
            (figures.automaticScale ? line(" (auto, %s %.0f ms)\n", "target", figures.frameTarget) : "\n");
    // Walks the fixed list, not the map, so an untimed pass keeps its line, with a dash.
    for (const FramePassName& pass : framePasses) {
        const auto found = figures.passMs.find(pass.pass);
        text += found == figures.passMs.end() ? std::string(pass.name) + " -\n"
                                               : line("%s %.1f ms GPU\n", pass.name, found->second);
    }
    text += std::string("bloom ") + onOff(figures.bloom) + "   wireframe " + onOff(figures.wireframe) + "\n";
    text += std::string("recording ") + onOff(figures.recording) + "   playing " + onOff(figures.playing);
    return text;
}
