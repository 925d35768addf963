#pragma once

#include <optional>
#include <string>

// What the window shows: the finished picture, or one of the images the
// frame is made of, for seeing each technique at work.
enum class FrameView {
    Picture, // the finished frame
    Scene,   // the first HDR target, tone-mapped, without bloom
    Bright,  // the second HDR target: what the bloom blurs
    Bloom,   // the bright part after the blur's ten passes
    Depth,   // the third HDR target: linear depth from the eye, as grey
    Shadow,  // the shadow map's depth as grey, near dark, far light
};

const char* frameViewName(FrameView view);
// The view named `name` ("picture", "scene"...); nothing for another name.
std::optional<FrameView> frameViewNamed(const std::string& name);
// The names in their order, "picture, scene, ..." (for messages).
std::string frameViewNames();
// The next view in their order, the picture after the last.
FrameView nextFrameView(FrameView view);
