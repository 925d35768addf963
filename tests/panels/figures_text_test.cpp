// What the figures panel says, from the figures, and the frame rate it shows.
#include <gtest/gtest.h>

#include "panels/figures_text.h"
#include "panels/frame_rate.h"

namespace {

// Passes are given as a map, and one missing from it must still get its line, with a dash for the
// time. The target appears only when the scale is automatic.
TEST(FiguresText, OneFigureALineThenTheSwitchesAndADashForAPassWithoutATime)
{
    struct Case {
        const char* name;
        Figures figures;
        const char* text;
    };
    // The four switches stand in the order bloom, wireframe, recording, playing, followed by the
    // scale, whether it is automatic, and the target in ms. The first case also pins the rounding:
    // 30.96 reads 31.0, 0.40625 reads 0.41, and 1.25, an exact tie, reads 1.2.
    const Case cases[] = {
        {"every pass timed, every switch on",
         {7.5, 133.333, {{FramePass::Shadow, 1.25}, {FramePass::Scene, 80.0}, {FramePass::Blur, 150.04},
                         {FramePass::Composite, 30.96}, {FramePass::Panels, 2.0}},
          true, true, true, true, 0.40625f, true, 33.0f},
         "frames/s 7.5\nframe 133.3 ms\nscale 0.41 (auto, target 33 ms)\nshadow pass 1.2 ms GPU\nscene pass 80.0 ms GPU\nbloom blur 150.0 ms GPU\n"
         "composite 31.0 ms GPU\npanels 2.0 ms GPU\nbloom on   wireframe on\nrecording on   playing on"},
        {"bloom off: no blur time",
         {60.0, 16.7, {{FramePass::Shadow, 0.5}, {FramePass::Scene, 9.0}, {FramePass::Composite, 3.0}},
          false, false, false, true, 1.0f, false, 33.0f},
         "frames/s 60.0\nframe 16.7 ms\nscale 1.00\nshadow pass 0.5 ms GPU\nscene pass 9.0 ms GPU\nbloom blur -\n"
         "composite 3.0 ms GPU\npanels -\nbloom off   wireframe off\nrecording off   playing on"},
        {"no pass read back yet",
         {0.0, 0.0, {}, false, true, false, false, 0.5f, false, 33.0f},
         "frames/s 0.0\nframe 0.0 ms\nscale 0.50\nshadow pass -\nscene pass -\nbloom blur -\ncomposite -\npanels -\n"
         "bloom off   wireframe on\nrecording off   playing off"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(figuresText(c.figures), c.text) << c.name;
}

TEST(FrameRate, AveragesAboutTheLastSecond)
{
    FrameRate rate;
    // With no frames yet both figures are 0, not a division by zero.
    EXPECT_EQ(rate.framesPerSecond(), 0.0);
    EXPECT_EQ(rate.frameMs(), 0.0);

    // Five seconds of frames, of which the last four fill one second: 4 / 1.0 s = 4.
    for (int i = 0; i < 20; ++i)
        rate.addFrame(0.25f);
    EXPECT_NEAR(rate.framesPerSecond(), 4.0, 1e-6);
    EXPECT_NEAR(rate.frameMs(), 250.0, 1e-4);

    // A second of faster frames replaces the slow ones.
    for (int i = 0; i < 10; ++i)
        rate.addFrame(0.1f);
    // One slow frame left in the window would give 11 / 1.25 s = 8.8. The tolerance is wider here
    // because 0.1 has no exact float value, while 0.25 has.
    EXPECT_NEAR(rate.framesPerSecond(), 10.0, 1e-3);
    EXPECT_NEAR(rate.frameMs(), 100.0, 1e-2);

    // One frame longer than a second is the whole window on its own.
    rate.addFrame(2.0f);
    // 1 / 2 s = 0.5; with the ten short frames still counted it would be 11 / 3 s, about 3.7.
    EXPECT_NEAR(rate.framesPerSecond(), 0.5, 1e-6);
    EXPECT_NEAR(rate.frameMs(), 2000.0, 1e-3);
}

} // namespace
