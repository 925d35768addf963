#pragma once

#include <optional>
#include <string>

// What the window shows: the finished picture, or one of the images the
// frame is made of, for seeing each technique at work.
enum class FrameView { Picture, Scene, Bright, Bloom, Depth, Shadow };

// The images of a frame a view can show.
enum class FrameImage {
    SceneImage,    // the first HDR target
    BrightPart,    // the second HDR target: what the bloom blurs
    BlurredBright, // the bright part after the blur's ten passes
    EyeDepth,      // the third HDR target: linear depth from the eye, over the far plane
    ShadowDepth,   // the shadow map: the light's orthographic depth, 0 to 1 between its planes
};

// Each view in one row: its name, its image and how it is shown.
struct FrameViewInfo {
    FrameView view;
    const char* name;
    FrameImage image;
    // Shown as grey, the stored value times greyScale, black near and white
    // far; otherwise tone-mapped like the picture, so that it compares with it.
    bool grey;
    float greyScale;
    // The picture alone adds the blurred bright part when bloom is on.
    bool addsBloom;
};

const FrameViewInfo& frameViewInfo(FrameView view);
// Whether the view needs the blur to run, bloom or no bloom.
bool viewNeedsBlur(FrameView view);
const char* frameViewName(FrameView view);
// The view named `name` ("picture", "scene"...); nothing for another name.
std::optional<FrameView> frameViewNamed(const std::string& name);
// The names in their order, "picture, scene, ..." (for messages).
std::string frameViewNames();
// The next view in their order, the picture after the last.
FrameView nextFrameView(FrameView view);
