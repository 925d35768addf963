#pragma once

#include <string>
#include <vector>

#include "input/action.h"
#include "input/input_event.h"
#include "input/input_controller.h"

// The page's keys for the demo's actions. The browser keeps some of the
// desktop's for itself (F5 reloads the page, F12 opens its tools, F3 finds,
// F6 goes to the address bar), so each F key's action is on the number
// row's key in the same place: 1 for F1 and so on, = (the twelfth) for F12.
// Esc frees the mouse, as browsers make it do, and quits nothing.
extern const std::vector<ActionKey> pageActionKeys;

// The page's key for `action`.
int pageKeyFor(Action action);

// The page's keys for the controller: the action keys above, and Shift
// flying down as Left Ctrl does, since the browser turns Ctrl into
// shortcuts (Ctrl+W closes the tab). The panels see the real Shift.
ControllerKeys pageControllerKeys();

// Every key of the page with what it does, as HTML table rows, for the page
// to list.
std::string pageKeyRows();

// A button of the page's touch controls, which does what a key or the
// mouse's click does: its events are the ones they make.
struct PageButton {
    const char* label;
    InputEvent press;   // as the button goes down
    InputEvent release; // as it comes up
    bool held;          // flies while held down (up, down); else acts once a press
};

// Up and down (Space and Shift), then an action's key each: record, play,
// bloom, wireframe, the next view, the figures, the settings, the picture's
// download, and the lamp to the camera (the click).
extern const std::vector<PageButton> pageButtons;

// The buttons that fly while held (`held`), or the others, as HTML buttons
// that name their place in pageButtons (data-button), for the page to show.
std::string pageButtonsHtml(bool held);
