#include "panels/panels.h"

#include <utility>

#include <imgui.h>

#include "input/demo.h"
#include "panels/notice.h"
#include "panels/settings_panel.h"
#include "panels/view_name.h"

Panels::Panels(std::string shareLabel_) : shareLabel(std::move(shareLabel_)) {}

bool Panels::takeShareAsked()
{
    return std::exchange(shareAsked, false);
}

bool Panels::keeps(const InputEvent& event)
{
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::Key:
        layer.feed(event);
        // Releases go on to the demo, so that no key it saw go down stays down there.
        return event.action != GLFW_RELEASE && keyboardTaken;
    case Kind::Char:
        layer.feed(event);
        return true; // the demo reads keys, not text
    case Kind::CursorMove:
        if (!settingsShown)
            return false;
        pointerX = float(event.x);
        pointerY = float(event.y);
        layer.feed(event);
        return true;
    case Kind::MouseButton:
    case Kind::Scroll:
        if (!settingsShown)
            return false;
        layer.feed(event);
        return onSettingsPanel() || controlHeld;
    case Kind::CursorJump:
        if (settingsShown) {
            pointerX = float(event.x);
            pointerY = float(event.y);
            layer.feed(event);
        }
        return false; // the demo's look needs it to tell a jump from motion
    }
    return false;
}

bool Panels::onSettingsPanel() const
{
    return pointerX >= settingsRect[0] && pointerX < settingsRect[2] && pointerY >= settingsRect[1] &&
           pointerY < settingsRect[3];
}

bool Panels::anyShown(FrameView view) const
{
    return figuresShown || settingsShown || view != FrameView::Picture || !notice.empty();
}

void Panels::layOut(Settings& settings, const Demo& demo, const PanelFrame& frame)
{
    layer.beginFrame(frame.frameTime, settingsShown, frame.windowSize, frame.pictureSize);
    if (settings.view != FrameView::Picture)
        drawViewName(settings.view);
    if (figuresShown)
        figures.draw(settings, demo, frame.scaleInUse);
    const ImVec4 rect = settingsShown ? drawSettingsPanel(settings, frame.camera, shareLabel, shareAsked)
                                      : ImVec4(0.0f, 0.0f, 0.0f, 0.0f);
    settingsRect[0] = rect.x;
    settingsRect[1] = rect.y;
    settingsRect[2] = rect.z;
    settingsRect[3] = rect.w;
    if (!notice.empty())
        drawNotice(notice);
    // What the next events find: a field open for editing, a control held.
    controlHeld = ImGui::IsAnyItemActive();
    keyboardTaken = controlHeld;
}

void Panels::draw()
{
    layer.endFrame();
}

void Panels::shutdown()
{
    layer.shutdown();
}
