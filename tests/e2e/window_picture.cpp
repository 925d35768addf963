#include "window_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

// A majority vote finds the one colour that may cover more than half of the
// picture in one pass over it, and a second pass counts it: exact whenever
// the share is above one half, which is all the callers ask about, and
// without a count per colour, which takes seconds in a checked build.
double shareOfCommonestColour(const ScreenImage& image)
{
    if (image.empty())
        return 1.0;
    const auto colourAt = [&image](size_t i) {
        return unsigned(image.rgb[i]) << 16 | unsigned(image.rgb[i + 1]) << 8 | image.rgb[i + 2];
    };
    unsigned candidate = 0;
    size_t lead = 0;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
        const unsigned colour = colourAt(i);
        if (lead == 0)
            candidate = colour;
        if (colour == candidate)
            ++lead;
        else
            --lead;
    }
    size_t count = 0;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        count += colourAt(i) == candidate;
    return double(count) / (double(image.width) * image.height);
}

bool windowShowsAPicture(ProgramRun& run)
{
    const ScreenImage image = pictureAfterFrames(run);
    return !image.empty() && shareOfCommonestColour(image) < 0.9;
}

namespace {

constexpr int gridColumns = 16;
constexpr int gridRows = 12;

std::vector<double> cellBrightness(const ScreenImage& image)
{
    std::vector<double> sums(gridColumns * gridRows, 0.0);
    std::vector<int> counts(sums.size(), 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const size_t cell = size_t(y * gridRows / image.height * gridColumns + x * gridColumns / image.width);
            const unsigned char* p = image.at(x, y);
            sums[cell] += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            ++counts[cell];
        }
    for (size_t i = 0; i < sums.size(); ++i)
        sums[i] /= std::max(counts[i], 1);
    return sums;
}

} // namespace

double shareOfMatchingCells(const ScreenImage& a, const ScreenImage& b, double levels)
{
    if (a.empty() || b.empty())
        return 0.0;
    const std::vector<double> first = cellBrightness(a);
    const std::vector<double> second = cellBrightness(b);
    int matching = 0;
    for (size_t i = 0; i < first.size(); ++i)
        matching += std::abs(first[i] - second[i]) <= levels;
    return double(matching) / double(first.size());
}

ScreenImage partOf(const ScreenImage& image, int left, int top, int width, int height)
{
    ScreenImage part;
    left = std::clamp(left, 0, image.width);
    top = std::clamp(top, 0, image.height);
    part.width = std::min(width, image.width - left);
    part.height = std::min(height, image.height - top);
    if (part.width <= 0 || part.height <= 0)
        return {};
    for (int y = top; y < top + part.height; ++y)
        part.rgb.insert(part.rgb.end(), image.at(left, y), image.at(left, y) + size_t(part.width) * 3);
    return part;
}

ScreenImage aboveTheNotice(const ScreenImage& image)
{
    return partOf(image, 0, 0, image.width, image.height - image.height / 6);
}
