#include <vector>

#include <gtest/gtest.h>

#include "gl/gl.h"
#include "page_events.h"

namespace {

using EventKind = InputEvent::Kind;

std::vector<EventKind> kindsOf(const std::vector<InputEvent>& events)
{
    std::vector<EventKind> kinds;
    for (const InputEvent& event : events)
        kinds.push_back(event.kind);
    return kinds;
}

const std::vector<InputEvent> everyKind = {
    InputEvent::key(GLFW_KEY_W, GLFW_PRESS),     InputEvent::typed('w'),
    InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS), InputEvent::cursorMove(3.0, 4.0),
    InputEvent::cursorJump(5.0, 6.0),            InputEvent::scroll(0.0, 1.0),
};

} // namespace

// The pointer's events reach the frame only while it is locked to the
// picture or free for the settings panel; keys, text and the host's jumps always do.
TEST(PageEvents, ThePointersEventsReachTheFrameOnlyWhileItIsLockedOrFreeForThePanel)
{
    const std::vector<EventKind> all = kindsOf(everyKind);
    const std::vector<EventKind> withoutPointer = {EventKind::Key, EventKind::Char, EventKind::CursorJump};
    const struct {
        PagePointer pointer;
        const std::vector<EventKind>& kinds;
    } cases[] = {
        {{false, false}, withoutPointer},
        {{true, false}, all},
        {{false, true}, all},
        {{true, true}, all},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kindsOf(pageEvents(everyKind, c.pointer)), c.kinds)
            << "locked " << c.pointer.locked << ", free for the panel " << c.pointer.freeForPanel;
}

// Keys reach the frame as they came: the panels see the real Shift (Shift+click,
// Shift+arrows in a field); the controller lets it stand for Left Ctrl.
TEST(PageEvents, KeysReachTheFrameAsTheyCame)
{
    const std::vector<InputEvent> keys = {
        InputEvent::key(GLFW_KEY_LEFT_SHIFT, GLFW_PRESS, GLFW_MOD_SHIFT), InputEvent::key(GLFW_KEY_W, GLFW_PRESS),
        InputEvent::key(GLFW_KEY_RIGHT_SHIFT, GLFW_RELEASE), InputEvent::key(GLFW_KEY_LEFT_CONTROL, GLFW_REPEAT)};
    const std::vector<InputEvent> events = pageEvents(keys, PagePointer{});
    ASSERT_EQ(events.size(), keys.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].code, keys[i].code) << i;
        EXPECT_EQ(events[i].action, keys[i].action) << i;
        EXPECT_EQ(events[i].mods, keys[i].mods) << i;
    }
}

// The free pointer's positions come in the canvas's pixels and reach the
// frame in CSS pixels; a locked pointer's come as the mouse's motion, in CSS
// pixels already.
TEST(PageEvents, TheFreePointersPositionsComeInTheWindowsUnits)
{
    const std::vector<InputEvent> positions = {InputEvent::cursorMove(300.0, 150.0), InputEvent::cursorJump(30.0, 60.0)};
    const struct {
        bool locked;
        double x0, y0, x1, y1;
    } cases[] = {
        {false, 100.0, 50.0, 10.0, 20.0},
        {true, 300.0, 150.0, 30.0, 60.0},
    };
    for (const auto& c : cases) {
        PagePointer pointer{c.locked, !c.locked, 1.0 / 3.0};
        const std::vector<InputEvent> events = pageEvents(positions, pointer);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_DOUBLE_EQ(events[0].x, c.x0) << "locked " << c.locked;
        EXPECT_DOUBLE_EQ(events[0].y, c.y0) << "locked " << c.locked;
        EXPECT_DOUBLE_EQ(events[1].x, c.x1) << "locked " << c.locked;
        EXPECT_DOUBLE_EQ(events[1].y, c.y1) << "locked " << c.locked;
    }
}
