// The pass timer on the real driver: figures of the frame just timed, or of
// an earlier frame from a ring, without waiting.
#include <gtest/gtest.h>

#include "passes/pass_timer.h"
#include "support/gl_context.h"

namespace {

// A little GPU work to time.
void clearTwice()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glClear(GL_COLOR_BUFFER_BIT);
}

TEST(PassTimer, WithOneFrameInFlightGivesTheFrameJustTimed)
{
    GlContext gl;
    ASSERT_TRUE(gl.ok());
    PassTimer timer;
    for (bool withBlur : {true, false}) {
        timer.time(FramePass::Shadow, clearTwice);
        if (withBlur)
            timer.time(FramePass::Blur, clearTwice);
        glFinish();
        const std::map<FramePass, double> ms = timer.endFrame();
        EXPECT_EQ(ms.size(), withBlur ? 2u : 1u);
        EXPECT_EQ(ms.count(FramePass::Blur), withBlur ? 1u : 0u);
        for (const auto& [pass, value] : ms)
            EXPECT_GT(value, 0.0);
    }
    EXPECT_TRUE(gl.errors().empty());
}

TEST(PassTimer, WithThreeFramesInFlightGivesEachFrameTwoFramesLate)
{
    GlContext gl;
    ASSERT_TRUE(gl.ok());
    PassTimer timer(3);
    // Frame n times n + 1 passes, so each reading tells which frame it is.
    const FramePass passes[] = {FramePass::Shadow, FramePass::Scene, FramePass::Blur, FramePass::Composite};
    std::vector<size_t> sizes;
    for (int frame = 0; frame < 4; ++frame) {
        for (int i = 0; i <= frame; ++i)
            timer.time(passes[i], clearTwice);
        glFinish(); // every result is in: only the ring decides what is read
        sizes.push_back(timer.endFrame().size());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{0, 0, 1, 2}));
    EXPECT_TRUE(gl.errors().empty());
}

} // namespace
