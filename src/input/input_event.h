#pragma once

// One event from the window system, as it came: the host gathers them between
// two frames and the frame offers each, in order, to the panels and then to
// the demo's controls. Codes and actions are GLFW's.
struct InputEvent {
    enum class Kind {
        Key,         // `code` a key, `action` press, release or repeat, `mods` the modifiers down
        Char,        // `code` a Unicode code point typed
        MouseButton, // `code` a button, `action` press or release, `mods` the modifiers down
        CursorMove,  // the cursor at (`x`, `y`), in window coordinates
        CursorJump,  // the cursor put at (`x`, `y`) by the platform, not moved: no motion
        Scroll,      // offsets (`x`, `y`)
    };

    Kind kind = Kind::Key;
    int code = 0;
    int action = 0;
    int mods = 0;
    double x = 0.0;
    double y = 0.0;

    static InputEvent key(int key, int action, int mods = 0) { return {Kind::Key, key, action, mods, 0.0, 0.0}; }
    static InputEvent typed(unsigned codePoint) { return {Kind::Char, int(codePoint), 0, 0, 0.0, 0.0}; }
    static InputEvent mouseButton(int button, int action, int mods = 0)
    {
        return {Kind::MouseButton, button, action, mods, 0.0, 0.0};
    }
    static InputEvent cursorMove(double x, double y) { return {Kind::CursorMove, 0, 0, 0, x, y}; }
    static InputEvent cursorJump(double x, double y) { return {Kind::CursorJump, 0, 0, 0, x, y}; }
    static InputEvent scroll(double x, double y) { return {Kind::Scroll, 0, 0, 0, x, y}; }
};
