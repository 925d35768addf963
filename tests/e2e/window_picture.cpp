#include "window_picture.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_map>

double shareOfCommonestColour(const ScreenImage& image)
{
    if (image.empty())
        return 1.0;
    std::unordered_map<unsigned, int> counts;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        ++counts[unsigned(image.rgb[i]) << 16 | unsigned(image.rgb[i + 1]) << 8 | image.rgb[i + 2]];
    int commonest = 0;
    for (const auto& entry : counts)
        commonest = std::max(commonest, entry.second);
    return double(commonest) / (double(image.width) * image.height);
}

bool windowShowsAPicture(const ProgramRun& run, double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    do {
        if (shareOfCommonestColour(captureWindow(run.windowId)) < 0.9)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}
