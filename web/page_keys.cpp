/*
 * Keeps the page's keyboard and touch controls in tables. pageActionKeys ties keys to actions:
 * pageControllerKeys hands it to the controller and the action buttons look their keys up in it,
 * so a key changed there changes for both. The rows of pageKeys are text of their own and have to
 * be changed by hand with it. pageKeyRows and pageButtonsHtml turn the tables into HTML, where a
 * button carries the index that PageHost::button takes.
 */
#include "page_keys.h"

#include "gl/gl.h"

namespace {

// Both strings go into the table's HTML as they stand, so a literal < is written &lt;, as in the
// screenshot's name.
struct PageKey {
    const char* key;
    const char* does;
};

// The order the page lists them in: the look and the flight, then each
// action key in pageActionKeys' order.
const PageKey pageKeys[] = {
    {"click the picture", "capture the mouse; then the mouse looks around (Esc frees it)"},
    {"W, A, S, D", "fly forward, left, back, right"},
    {"Space, Shift", "fly up, down (Left Ctrl too, as on the desktop, but Ctrl+W closes the tab)"},
    {"click (mouse captured)", "move the floor's light to the camera"},
    {"R", "start or stop recording a fly-through to demo.txt (then download it below)"},
    {"P", "start or stop playing demo.txt back in a loop (recorded here, or opened below)"},
    {"3", "wireframe on or off (F3 on the desktop)"},
    {"4", "bloom on or off (F4)"},
    {"1", "the figures panel: frame rate and each pass's GPU time (F1)"},
    {"6", "the settings panel: fog, relief, exposure, bloom, lights, spin; frees the mouse for it (F6)"},
    {"7", "the shader editor: change a shader's text and build it (Ctrl+Enter), download it; frees the mouse for it (F7)"},
    {"5", "build every shader program again (F5)"},
    {"2", "the next of the frame's images: scene, bright part, bloom, depth, shadow map, picture (F2)"},
    {"=", "download the picture as zidevev-&lt;date&gt;-&lt;time&gt;.png (F12)"},
    {"F", "the picture alone, on the whole screen, or back (the Full screen button too)"},
};

// `held` leaves the events as they are; it only sorts the button into one of pageButtonsHtml's two
// groups.
PageButton keyButton(const char* label, int key, bool held = false)
{
    return {label, InputEvent::key(key, GLFW_PRESS), InputEvent::key(key, GLFW_RELEASE), held};
}

PageButton actionButton(const char* label, Action action)
{
    return keyButton(label, pageKeyFor(action));
}

} // namespace

// In the desktop's order: R, P, then F3, F4, F1, F6, F7, F5, F2, F12.
const std::vector<ActionKey> pageActionKeys = {
    {GLFW_KEY_R, Action::Record},        {GLFW_KEY_P, Action::Play},         {GLFW_KEY_3, Action::Wireframe},
    {GLFW_KEY_4, Action::Bloom},         {GLFW_KEY_1, Action::Figures},      {GLFW_KEY_6, Action::SettingsPanel},
    {GLFW_KEY_7, Action::ShaderEditor},  {GLFW_KEY_5, Action::Reload},       {GLFW_KEY_2, Action::NextView},
    {GLFW_KEY_EQUAL, Action::Screenshot},
};

int pageKeyFor(Action action)
{
    for (const ActionKey& key : pageActionKeys)
        if (key.action == action)
            return key.key;
    // An action without a row in the table ends here, with no real key.
    return GLFW_KEY_UNKNOWN;
}

// Has to stay below pageActionKeys: a file's globals are built in the order they are defined, and
// actionButton searches that table while this one is built.
const std::vector<PageButton> pageButtons = {
    keyButton("Up", GLFW_KEY_SPACE, true),
    keyButton("Down", GLFW_KEY_LEFT_SHIFT, true),
    actionButton("Record", Action::Record),
    actionButton("Play", Action::Play),
    actionButton("Bloom", Action::Bloom),
    actionButton("Wireframe", Action::Wireframe),
    actionButton("Next view", Action::NextView),
    actionButton("Figures", Action::Figures),
    actionButton("Settings", Action::SettingsPanel),
    actionButton("Picture", Action::Screenshot),
    {"Lamp here", InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS),
     InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE), false},
};

ControllerKeys pageControllerKeys()
{
    ControllerKeys keys;
    keys.actions = pageActionKeys;
    // The Down button sends Left Shift, so it too flies down through the first pair.
    keys.standIns = {{GLFW_KEY_LEFT_SHIFT, GLFW_KEY_LEFT_CONTROL}, {GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_LEFT_CONTROL}};
    return keys;
}

std::string pageKeyRows()
{
    std::string rows;
    for (const PageKey& key : pageKeys)
        rows += std::string("<tr><td>") + key.key + "</td><td>" + key.does + "</td></tr>";
    return rows;
}

std::string pageButtonsHtml(bool held)
{
    std::string html;
    // The index counts through the whole table, not the group: Up and Down get 0 and 1, and the
    // other group starts at 2 with Record.
    for (size_t i = 0; i < pageButtons.size(); ++i)
        if (pageButtons[i].held == held)
            html += "<button data-button=\"" + std::to_string(i) + "\" disabled>" + pageButtons[i].label + "</button>";
    return html;
}
