/*
 * Answers questions about the views from one table with a row for each. Looking up a view indexes
 * the table by the enumeration's value, so the rows have to keep the enumeration's order; a name
 * is searched for row by row.
 */
#include "passes/frame_view.h"

#include <iterator>

namespace {

const FrameViewInfo views[] = {
    {FrameView::Picture, "picture", FrameImage::SceneImage, false, 0.0f, true},
    {FrameView::Scene, "scene", FrameImage::SceneImage, false, 0.0f, false},
    {FrameView::Bright, "bright", FrameImage::BrightPart, false, 0.0f, false},
    {FrameView::Bloom, "bloom", FrameImage::BlurredBright, false, 0.0f, false},
    // Eye depth is stored over the far plane of 100 units: white from 20
    // units on, the background (cleared to 0.4) white too.
    {FrameView::Depth, "depth", FrameImage::EyeDepth, true, 5.0f, false},
    {FrameView::Shadow, "shadow", FrameImage::ShadowDepth, true, 1.0f, false},
};
constexpr int viewCount = int(std::size(views));

} // namespace

const FrameViewInfo& frameViewInfo(FrameView view)
{
    return views[static_cast<int>(view)];
}

bool viewNeedsBlur(FrameView view)
{
    // False for the picture, although it can add the blurred part: its own image is the scene's,
    // so its need depends on bloom being on, which is not known here.
    return frameViewInfo(view).image == FrameImage::BlurredBright;
}

const char* frameViewName(FrameView view)
{
    return frameViewInfo(view).name;
}

std::optional<FrameView> frameViewNamed(const std::string& name)
{
    for (const FrameViewInfo& info : views)
        if (name == info.name)
            return info.view;
    return std::nullopt;
}

std::string frameViewNames()
{
    std::string list;
    for (const FrameViewInfo& info : views)
        list += (list.empty() ? "" : ", ") + std::string(info.name);
    return list;
}

FrameView nextFrameView(FrameView view)
{
    // Wraps at the end: Shadow is 5, and (5 + 1) % 6 is 0, the picture.
    return static_cast<FrameView>((static_cast<int>(view) + 1) % viewCount);
}
