/*
 * Stands between the incoming events and the demo, and lays out the panels those events act on.
 * waitsForLayout() tells whether a layout must come before an event, keeps() feeds the event and
 * says whether the demo goes without it, and layOut() lets the widgets act on what was fed. Each
 * layout leaves the panels' rectangles and whether a control is held, and the events after it are
 * judged by these. draw() renders the last layout, so layOut() comes before it.
 */
#include "panels/panels.h"

#include <utility>

#include <imgui.h>

#include "input/demo.h"
#include "panels/notice.h"
#include "panels/settings_panel.h"
#include "panels/view_name.h"

namespace {

bool ctrlEnter(const InputEvent& event)
{
    return (event.code == GLFW_KEY_ENTER || event.code == GLFW_KEY_KP_ENTER) && (event.mods & GLFW_MOD_CONTROL) != 0;
}

// Dear ImGui's text would cancel the edit on Esc, and leave the text on
// Ctrl+Enter: the editor takes both itself, at once.
bool editorTakes(const InputEvent& key)
{
    return key.code == GLFW_KEY_ESCAPE || ctrlEnter(key);
}

} // namespace

Panels::Panels(std::string shareLabel_, std::vector<std::string> shaderFiles, bool editorDownloads)
    : editor(std::move(shaderFiles), editorDownloads), shareLabel(std::move(shareLabel_))
{
}

bool Panels::takeShareAsked()
{
    // Read and cleared in one step, so one press of the button is reported once.
    return std::exchange(shareAsked, false);
}

bool Panels::letsQuit(const std::vector<std::string>& unsavedFiles)
{
    // A warning still standing means the last Esc raised it and no other press came since, as
    // keeps() clears it on those.
    if (unsavedFiles.empty() || !warningBeforeQuit.empty())
        return true;
    // Three files a, b and c read "a, b and c have changes not saved"; one alone reads "a has".
    std::string names;
    for (size_t i = 0; i < unsavedFiles.size(); ++i)
        names += (i == 0 ? "" : i + 1 == unsavedFiles.size() ? " and " : ", ") + unsavedFiles[i];
    warningBeforeQuit = names + (unsavedFiles.size() == 1 ? " has" : " have") +
                        " changes not saved: Esc again quits";
    return false;
}

bool Panels::waitsForLayout(const InputEvent& event, FrameView view) const
{
    if (!anyShown(view))
        return false;
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::Key:
        // Only the press acts in the editor, so a repeat or release of these keys never waits.
        if (editor.editing() && editorTakes(event))
            return event.action == GLFW_PRESS && layer.eventsWaiting();
        return layer.seesOutOfOrder(event);
    case Kind::Char:
        return layer.seesOutOfOrder(event);
    case Kind::CursorMove:
    case Kind::MouseButton:
    case Kind::Scroll:
    case Kind::CursorJump:
        // With the cursor captured, keeps() feeds none of these to the layer, so there is no order
        // to hold.
        return cursorFree() && layer.seesOutOfOrder(event);
    }
    return false;
}

bool Panels::keeps(const InputEvent& event)
{
    using Kind = InputEvent::Kind;
    // Any key or click but Esc takes the warning before quitting back.
    const bool press = (event.kind == Kind::Key || event.kind == Kind::MouseButton) && event.action == GLFW_PRESS;
    if (press && !(event.kind == Kind::Key && event.code == GLFW_KEY_ESCAPE))
        warningBeforeQuit.clear();
    switch (event.kind) {
    case Kind::Key:
        // These keys are not fed to the layer at all. A repeat is kept from the demo too, but does
        // nothing.
        if (editor.editing() && editorTakes(event)) {
            if (event.action == GLFW_PRESS)
                event.code == GLFW_KEY_ESCAPE ? editor.leaveField() : editor.applyAsked();
            return event.action != GLFW_RELEASE;
        }
        layer.feed(event);
        // Releases go on to the demo, so that no key it saw go down stays down there.
        return event.action != GLFW_RELEASE && keyboardTaken;
    case Kind::Char:
        layer.feed(event);
        return true; // the demo reads keys, not text
    case Kind::CursorMove:
        if (!cursorFree())
            return false;
        pointerX = float(event.x);
        pointerY = float(event.y);
        layer.feed(event);
        return true;
    case Kind::MouseButton:
    case Kind::Scroll:
        if (!cursorFree())
            return false;
        layer.feed(event);
        // controlHeld keeps a drag with the panels after the pointer has left them.
        return onPanel() || controlHeld;
    case Kind::CursorJump:
        if (cursorFree()) {
            pointerX = float(event.x);
            pointerY = float(event.y);
            layer.feed(event);
        }
        return false; // the demo's mouse look needs it to tell a jump from motion
    }
    return false;
}

namespace {

bool inside(const ImVec4& rect, float x, float y)
{
    // The right and bottom edges are outside, so the all-zero rectangle of a hidden panel holds no
    // point, not even 0, 0.
    return x >= rect.x && x < rect.z && y >= rect.y && y < rect.w;
}

} // namespace

bool Panels::onPanel() const
{
    return inside(settingsRect, pointerX, pointerY) || inside(editorRect, pointerX, pointerY);
}

bool Panels::anyShown(FrameView view) const
{
    return figuresShown || settingsShown || editorShown || view != FrameView::Picture || !notice.empty() ||
           !demoNotice.empty() || !warningBeforeQuit.empty();
}

void Panels::layOut(Settings& settings, const Demo& demo, const PanelFrame& frame)
{
    // The exchange gives back the frame of the layout before: after one in frame 6, the first in
    // frame 7 compares 6 with 7 and takes the time step, a second compares 7 with 7 and is a
    // further one.
    const bool again = std::exchange(lastLaidOutFrame, frame.demoFrame) == frame.demoFrame;
    layer.beginFrame(frame.frameTime, again, cursorFree(), frame.windowSize, frame.pictureSize);
    if (settings.view != FrameView::Picture)
        drawViewName(settings.view);
    if (figuresShown)
        figures.draw(settings, demo, frame.scaleInUse);
    settingsRect = settingsShown ? drawSettingsPanel(settings, frame.camera, shareLabel, shareAsked) : ImVec4();
    editorRect = editorShown ? editor.draw() : ImVec4();
    std::string notices;
    // One box holds all the notices, a line each, in this order.
    for (const std::string* line : {&notice, &demoNotice, &warningBeforeQuit})
        if (!line->empty())
            notices += (notices.empty() ? "" : "\n") + *line;
    if (!notices.empty())
        drawNotice(notices);
    // What the next events find: a field open for editing, a control held.
    controlHeld = ImGui::IsAnyItemActive();
    // Any active control takes the keys, a dragged slider as well as a text field.
    keyboardTaken = controlHeld;
    layer.endFrame();
}

void Panels::draw()
{
    layer.draw();
}

void Panels::shutdown()
{
    layer.shutdown();
}
