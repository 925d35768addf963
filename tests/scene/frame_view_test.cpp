// The frame's images on the window, drawn by the real scene on the real
// driver: each view its own picture, the picture view the program's picture
// byte for byte, the depths as grey.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/vertex.h"
#include "app_on_a_window.h"

namespace {

const FrameView views[] = {FrameView::Picture, FrameView::Scene, FrameView::Bright,
                           FrameView::Bloom,   FrameView::Depth, FrameView::Shadow};

class FrameViewTest : public AppOnAWindow {
protected:
    // The picture of one frame, the crates where they started.
    std::vector<unsigned char> picture(FrameView view, bool bloomEnabled)
    {
        testing::internal::CaptureStderr(); // F2 names each view it shows
        const std::vector<unsigned char> shown = framePicture(0.0f, keysFor(view, bloomEnabled));
        testing::internal::GetCapturedStderr();
        return shown;
    }
};

const unsigned char* pixel(const std::vector<unsigned char>& rgb, int x, int y)
{
    return &rgb[(size_t(y) * windowWidth + size_t(x)) * 3];
}

bool grey(const std::vector<unsigned char>& rgb)
{
    for (size_t i = 0; i < rgb.size(); i += 3)
        if (rgb[i] != rgb[i + 1] || rgb[i] != rgb[i + 2])
            return false;
    return true;
}

// The middle of a model's vertices in the world.
glm::vec3 middleOf(const Model& model)
{
    glm::vec3 sum(0.0f);
    size_t count = 0;
    for (const auto& mesh : model.meshes)
        for (const Vertex& vertex : mesh->vertices) {
            sum += glm::vec3(model.modelMatrix * glm::vec4(vertex.position, 1.0f));
            ++count;
        }
    return sum / float(std::max<size_t>(count, 1));
}

// Whether the shadow map's box, the light's view, holds the point.
bool inTheLightsView(const glm::mat4& lightSpace, glm::vec3 world)
{
    const glm::vec4 clip = lightSpace * glm::vec4(world, 1.0f);
    return std::abs(clip.x) < 1.0f && std::abs(clip.y) < 1.0f && std::abs(clip.z) < 1.0f;
}

// The darkest grey within 12 pixels of the window position where the shadow
// map holds the depth of `world`.
int darkestNear(const std::vector<unsigned char>& shadowView, const glm::mat4& lightSpace, glm::vec3 world)
{
    const glm::vec4 clip = lightSpace * glm::vec4(world, 1.0f);
    const int x = int((clip.x * 0.5f + 0.5f) * windowWidth);
    const int y = int((0.5f - clip.y * 0.5f) * windowHeight); // rows run from the top
    int darkest = 255;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx)
            darkest = std::min<int>(darkest, *pixel(shadowView, std::clamp(x + dx, 0, windowWidth - 1),
                                                    std::clamp(y + dy, 0, windowHeight - 1)));
    return darkest;
}

TEST_F(FrameViewTest, EachViewShowsItsOwnImageAndThePictureViewIsThePicture)
{
    const std::vector<unsigned char> plain = picture(FrameView::Picture, true);
    std::map<FrameView, std::vector<unsigned char>> shown;
    for (FrameView view : views)
        shown[view] = picture(view, true);
    EXPECT_TRUE(shown[FrameView::Picture] == plain);
    for (FrameView a : views)
        for (FrameView b : views)
            if (a < b) {
                EXPECT_FALSE(shown[a] == shown[b]) << frameViewName(a) << " and " << frameViewName(b) << " look alike";
            }

    // The blur runs for the bloom view whether bloom is on or not.
    EXPECT_TRUE(picture(FrameView::Bloom, false) == shown[FrameView::Bloom]);
    // Bloom off, the scene view is the picture.
    EXPECT_TRUE(picture(FrameView::Scene, false) == picture(FrameView::Picture, false));

    // Depth: grey, the background (nothing drawn) white, the near floor at
    // the bottom darker than the far floor above it.
    const std::vector<unsigned char>& depth = shown[FrameView::Depth];
    EXPECT_TRUE(grey(depth));
    EXPECT_EQ(*pixel(depth, 1270, 10), 255);
    EXPECT_LT(*pixel(depth, 640, 950), *pixel(depth, 640, 560));

    // Shadow: grey, white where nothing casts one, and every crate the light
    // sees and the chair as a darker shape there.
    const std::vector<unsigned char>& shadow = shown[FrameView::Shadow];
    EXPECT_TRUE(grey(shadow));
    EXPECT_EQ(*pixel(shadow, 5, 955), 255);
    const glm::mat4& lightSpace = scene().shadowMap.lightSpaceMatrix;
    std::vector<std::string> seen;
    for (const auto& [model, name] : scene().models.names) {
        // Seen from above, the floor casts nothing: only back faces make shadows.
        const glm::vec3 middle = middleOf(*model);
        if (model == scene().models.floorModel || !inTheLightsView(lightSpace, middle))
            continue;
        EXPECT_LT(darkestNear(shadow, lightSpace, middle), 250) << name;
        seen.push_back(name);
    }
    // The light's box holds all but the four crates highest or furthest back.
    EXPECT_EQ(seen.size(), 12u);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "chair"), seen.end());
}

} // namespace
