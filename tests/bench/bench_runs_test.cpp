// The benchmark's runs through the program's own frame, on the real driver:
// each asks the app for bloom, its pass runner and the camera path by name,
// and leaves the app as it found it.
#include <gtest/gtest.h>

#include "floor_passes.h"
#include "frame_runs.h"
#include "scene/app_on_a_window.h"

namespace {

class BenchRunTest : public AppOnAWindow {
protected:
    void SetUp() override
    {
        Settings bloom;
        bloom.bloom = true;
        makeApp(bloom);
    }
};

TEST_F(BenchRunTest, ARunLeavesBloomAndThePassRunnerAsItFoundThem)
{
    FloorPasses floor(*app, "");
    ASSERT_TRUE(floor.loaded());
    for (PassSource source : {PassSource::Program, PassSource::Floor}) {
        SCOPED_TRACE(source == PassSource::Program ? "the program's passes" : "the floors");
        PassTimer timer;
        const std::optional<RunTimes> times =
            runCameraPath(window, *app, timer, floor, {defaultCameraPath, 3, source, /*bloomEnabled=*/false});
        ASSERT_TRUE(times.has_value());
        EXPECT_EQ(times->frameMs.size(), 3u);
        EXPECT_EQ(times->passMs.count(FramePass::Blur), 0u) << "the run drew with bloom";
        EXPECT_TRUE(app->settings().bloom) << "the run left bloom off";
        // The timer is the run's alone: a frame after the run times nothing.
        frame(1.0f / 60.0f);
        glFinish();
        EXPECT_TRUE(timer.endFrame().empty()) << "the run left its pass runner in the app";
    }
}

} // namespace
