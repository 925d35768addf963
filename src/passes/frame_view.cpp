#include "passes/frame_view.h"

#include <iterator>

namespace {

const char* const names[] = {"picture", "scene", "bright", "bloom", "depth", "shadow"};
constexpr int viewCount = int(std::size(names));

} // namespace

const char* frameViewName(FrameView view)
{
    return names[static_cast<int>(view)];
}

std::optional<FrameView> frameViewNamed(const std::string& name)
{
    for (int i = 0; i < viewCount; ++i)
        if (name == names[i])
            return static_cast<FrameView>(i);
    return std::nullopt;
}

std::string frameViewNames()
{
    std::string list;
    for (const char* name : names)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

FrameView nextFrameView(FrameView view)
{
    return static_cast<FrameView>((static_cast<int>(view) + 1) % viewCount);
}
