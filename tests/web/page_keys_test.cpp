// The page's keys stand for the desktop's: the number row's key in an F
// key's place (1 for F1 ... 6 for F6, = the twelfth for F12), R and P as they
// are. Esc is the browser's (it frees the mouse), so quitting has no key.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/gl.h"
#include "page_keys.h"

namespace {

// The desktop key that a page key stands for.
int desktopKeyFor(int pageKey)
{
    if (pageKey >= GLFW_KEY_1 && pageKey <= GLFW_KEY_9)
        return GLFW_KEY_F1 + (pageKey - GLFW_KEY_1);
    if (pageKey == GLFW_KEY_EQUAL)
        return GLFW_KEY_F12;
    return pageKey;
}

// A key's name: F1 to F12, or the character it types.
std::string keyName(int key)
{
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12)
        return "F" + std::to_string(key - GLFW_KEY_F1 + 1);
    return std::string(1, char(key));
}

} // namespace

// Each page key does what its desktop key does, and the page takes a frame's
// presses in the desktop's order.
TEST(PageKeys, EachDoesWhatTheDesktopKeyItStandsForDoesInTheDesktopsOrder)
{
    std::vector<ActionKey> desktop;
    for (const ActionKey& key : desktopActionKeys)
        if (key.action != Action::Quit)
            desktop.push_back(key);
    ASSERT_EQ(pageActionKeys.size(), desktop.size());
    for (size_t i = 0; i < desktop.size(); ++i) {
        const ActionKey& page = pageActionKeys[i];
        EXPECT_EQ(keyName(desktopKeyFor(page.key)), keyName(desktop[i].key)) << "the page's key in its place";
        EXPECT_TRUE(page.action == desktop[i].action)
            << "the page's " << keyName(page.key) << " does not do what " << keyName(desktop[i].key) << " does";
    }
}
