// A frame's input as the desktop's hosts build it from the window's two
// sizes. On the usual window they are equal; on a display that scales its
// windows they are not, and the frame must not take one for the other: the
// cursor's positions lie in the window's units, the picture has its pixels.
#include <gtest/gtest.h>

#include "app/frame_input.h"

namespace {

TEST(FrameInput, TheWindowsUnitsAndPixelsEachGoWhereTheyBelong)
{
    const struct {
        const char* display;
        WindowSize units;
        WindowSize pixels;
    } cases[] = {
        {"twice as dense as its units", {640, 480}, {1280, 960}},
        {"one and a half times, a tall window", {600, 900}, {900, 1350}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        const FrameInput input = frameInputOf(c.units, c.pixels, 0.25f, {InputEvent::cursorMove(10.0, 20.0)});
        EXPECT_EQ(input.windowSize.width, c.units.width);
        EXPECT_EQ(input.windowSize.height, c.units.height);
        EXPECT_EQ(input.framebufferSize.width, c.pixels.width);
        EXPECT_EQ(input.framebufferSize.height, c.pixels.height);
        EXPECT_EQ(input.frameTime, 0.25f);
        ASSERT_EQ(input.events.size(), 1u);
        EXPECT_EQ(input.events[0].x, 10.0);
        EXPECT_FALSE(input.fixedStep);
    }
}

} // namespace
