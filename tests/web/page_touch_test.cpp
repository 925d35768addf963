// The page's touch controls make the events the keys and the mouse make.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/gl.h"
#include "page_keys.h"
#include "page_stick.h"
#include "page_touch.h"

namespace {

std::string describe(const std::vector<InputEvent>& events)
{
    std::string text;
    for (const InputEvent& event : events) {
        using Kind = InputEvent::Kind;
        switch (event.kind) {
        case Kind::Key:
            text += "key " + std::to_string(event.code) + (event.action == GLFW_PRESS ? " down; " : " up; ");
            break;
        case Kind::MouseButton:
            text += std::string("button ") + (event.action == GLFW_PRESS ? "down; " : "up; ");
            break;
        case Kind::CursorMove:
            text += "move " + std::to_string(int(event.x)) + "," + std::to_string(int(event.y)) + "; ";
            break;
        case Kind::CursorJump:
            text += "jump " + std::to_string(int(event.x)) + "," + std::to_string(int(event.y)) + "; ";
            break;
        case Kind::Char:
        case Kind::Scroll:
            text += "other; ";
            break;
        }
    }
    return text;
}

} // namespace

// A finger looks around as a locked mouse does: it comes down where it will
// (a jump, no motion), then moves. With the settings panel open it is the
// mouse, pressed while down. A second finger meanwhile does nothing.
TEST(PageTouch, AFingerLooksOrIsThePanelsMouse)
{
    const struct {
        bool forPanel;
        const char* events;
    } cases[] = {
        {false, "jump 10,20; move 15,22; move 30,25; "},
        {true, "jump 10,20; button down; move 15,22; move 30,25; button up; "},
    };
    for (const auto& c : cases) {
        PageTouch touch;
        std::vector<InputEvent> events = touch.down(1, 10, 20, c.forPanel);
        for (const std::vector<InputEvent>& more :
             {touch.down(2, 50, 50, c.forPanel), touch.moved(1, 15, 22), touch.moved(2, 60, 60), touch.moved(1, 30, 25),
              touch.up(2), touch.up(1), touch.moved(1, 40, 40)})
            events.insert(events.end(), more.begin(), more.end());
        EXPECT_EQ(describe(events), c.events) << "for the panel: " << c.forPanel;
    }
}

// The stick holds the flight keys of its direction, a diagonal two, and
// lets each go as it leaves; near the centre it holds none.
TEST(PageStick, HoldsTheFlightKeysOfItsDirection)
{
    const std::string w = std::to_string(GLFW_KEY_W), a = std::to_string(GLFW_KEY_A);
    const std::string s = std::to_string(GLFW_KEY_S), d = std::to_string(GLFW_KEY_D);
    PageStick stick;
    const struct {
        double x, y;
        std::string events;
    } moves[] = {
        {0.1, -0.2, ""},
        {0.0, -0.9, "key " + w + " down; "},
        {0.7, -0.7, "key " + d + " down; "},
        {0.9, 0.1, "key " + w + " up; "},
        {-0.9, 0.8, "key " + a + " down; key " + s + " down; key " + d + " up; "},
        {0.0, 0.0, "key " + a + " up; key " + s + " up; "},
    };
    for (const auto& move : moves)
        EXPECT_EQ(describe(stick.movedTo(move.x, move.y)), move.events) << move.x << ", " << move.y;
}

// Each button makes its key's events (or the click's, for the lamp): the
// action buttons the page key of their action, up and down Space and the
// Shift that stands for Left Ctrl.
TEST(PageButtons, EachMakesTheEventsOfItsKey)
{
    const auto keyOf = [](Action action) { return std::to_string(pageKeyFor(action)); };
    const struct {
        const char* label;
        std::string events;
        bool held;
    } expected[] = {
        {"Up", "key 32 down; key 32 up; ", true},
        {"Down", "key " + std::to_string(GLFW_KEY_LEFT_SHIFT) + " down; key " +
                     std::to_string(GLFW_KEY_LEFT_SHIFT) + " up; ", true},
        {"Record", "key " + keyOf(Action::Record) + " down; key " + keyOf(Action::Record) + " up; ", false},
        {"Play", "key " + keyOf(Action::Play) + " down; key " + keyOf(Action::Play) + " up; ", false},
        {"Bloom", "key " + keyOf(Action::Bloom) + " down; key " + keyOf(Action::Bloom) + " up; ", false},
        {"Wireframe", "key " + keyOf(Action::Wireframe) + " down; key " + keyOf(Action::Wireframe) + " up; ", false},
        {"Next view", "key " + keyOf(Action::NextView) + " down; key " + keyOf(Action::NextView) + " up; ", false},
        {"Figures", "key " + keyOf(Action::Figures) + " down; key " + keyOf(Action::Figures) + " up; ", false},
        {"Settings", "key " + keyOf(Action::SettingsPanel) + " down; key " + keyOf(Action::SettingsPanel) + " up; ",
         false},
        {"Picture", "key " + keyOf(Action::Screenshot) + " down; key " + keyOf(Action::Screenshot) + " up; ", false},
        {"Lamp here", "button down; button up; ", false},
    };
    ASSERT_EQ(pageButtons.size(), std::size(expected));
    for (size_t i = 0; i < pageButtons.size(); ++i) {
        const PageButton& button = pageButtons[i];
        EXPECT_EQ(std::string(button.label), expected[i].label);
        EXPECT_EQ(describe({button.press, button.release}), expected[i].events) << button.label;
        EXPECT_EQ(button.held, expected[i].held) << button.label;
        EXPECT_NE(pageButtonsHtml(button.held).find("data-button=\"" + std::to_string(i) + "\" disabled>" +
                                                    button.label + "<"),
                  std::string::npos)
            << button.label;
    }
}
