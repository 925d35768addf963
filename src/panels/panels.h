#pragma once

#include <string>
#include <vector>

#include "gl/gl.h"
#include "input/input_event.h"
#include "panels/figures_panel.h"
#include "panels/panel_layer.h"
#include "panels/shader_editor.h"
#include "passes/frame_view.h"
#include "settings/settings.h"
#include "gl/render_size.h"

class Demo;

// What the panels are told of the frame beside the settings they change.
struct PanelFrame {
    float frameTime = 0.0f;
    int demoFrame = 0;      // the number of the demo's frame: the first layout in each takes its time step
    WindowSize windowSize;  // the window in the events' units
    WindowSize pictureSize; // the picture the panels are drawn into, in pixels
    float scaleInUse = 1.0f;
    CameraPose camera;       // the view, which the settings panel shows as a command line
};

// Everything drawn over the finished picture with Dear ImGui: the figures
// (F1), the settings (F6), the shader editor (F7), the name of the view (F2) when it is not the
// picture, and a notice. Events reach the panels before the demo: what they
// keep, the demo never sees.
class Panels {
public:
    // `shareLabel`: what the settings panel's button that shares the
    // command line says; `shaderFiles`: the files the shader editor offers
    // (names in shaders/); `editorDownloads`: whether it offers its text to
    // download.
    Panels(std::string shareLabel, std::vector<std::string> shaderFiles, bool editorDownloads);


    // Offers one event as it comes; true when the panels keep it. Every key
    // goes to Dear ImGui (its Ctrl+click needs Ctrl), and a press is kept
    // while a field is being edited or a control held. While the settings
    // panel frees the cursor, its motion is the panels' alone, and so is a
    // click where a panel is (or that goes on with a control held). Esc in
    // the shader editor's text leaves the text, which keeps what was typed.
    bool keeps(const InputEvent& event);
    // Whether the panels must be laid out once more before `event` comes,
    // while they show in `view`: Dear ImGui would see it out of its order
    // with the events since their last layout (panels/panel_layer.h), or the
    // editor acts on it at once (Esc and Ctrl+Enter in its text) and what
    // came before must act first.
    bool waitsForLayout(const InputEvent& event, FrameView view) const;
    // Whether a field is being edited or a control held: key presses belong
    // to the panels then.
    bool takeKeyboard() const { return keyboardTaken; }
    // Whether the demo's movement keys rest: while the panels take the keys,
    // and while the pointer is on the settings panel, where Left Ctrl is
    // the Ctrl of Ctrl+click (which opens a slider's field).
    bool holdMovement() const { return keyboardTaken || (cursorFree() && onPanel()); }
    // Whether a panel that the mouse works shows: the cursor is free for it.
    bool cursorFree() const { return settingsShown || editorShown; }

    // Whether a panel shows this frame. Without one the frame is drawn as it
    // always was: Dear ImGui does not even start a frame.
    bool anyShown(FrameView view) const;
    // Lays out what is shown, and so acts on the events offered since the
    // last layout: before the frame's passes, so that what the settings panel
    // changes in `settings` is drawn in this very frame, and before an event
    // that waits for it.
    void layOut(Settings& settings, const Demo& demo, const PanelFrame& frame);
    // Draws what was laid out last over the bound framebuffer.
    void draw();
    // Before the window goes.
    void shutdown();
    // Whether the settings panel's share button was pressed since the last
    // call.
    bool takeShareAsked();
    // Whether Esc may quit: not at once while the editor holds texts a quit
    // would lose (`unsavedFiles`, by their names): the notice names them,
    // and the next Esc quits unless another key or a click comes first.
    bool letsQuit(const std::vector<std::string>& unsavedFiles);
    const std::string& quitWarning() const { return warningBeforeQuit; }

    bool figuresShown = false;
    bool settingsShown = false; // the cursor is free for it meanwhile
    bool editorShown = false;   // and for this one
    FiguresPanel figures;
    ShaderEditor editor;
    std::string notice; // shown while not empty
    std::string demoNotice; // shown under the notice while not empty

private:
    bool onPanel() const;

    std::string shareLabel;
    bool shareAsked = false;
    std::string warningBeforeQuit; // shown while not empty
    int lastLaidOutFrame = -1;     // the demo's frame of the last layout
    PanelLayer layer;
    bool keyboardTaken = false;
    bool controlHeld = false;
    // The cursor, and where the settings panel and the editor were drawn
    // last (left, top, right, bottom; empty while hidden).
    float pointerX = -1.0f;
    float pointerY = -1.0f;
    ImVec4 settingsRect;
    ImVec4 editorRect;
};
