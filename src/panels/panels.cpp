#include "panels/panels.h"

#include "input/input_controller.h"
#include "panels/notice.h"
#include "panels/settings_panel.h"
#include "panels/view_name.h"

Panels::Panels(GLFWwindow* window) : layer(window) {}

bool Panels::anyShown(const InputController& input, FrameView view) const
{
    return figures.shown() || input.settingsShown || view != FrameView::Picture || !notice.empty();
}

void Panels::draw(InputController& input, Settings& settings, FrameView view)
{
    layer.beginFrame(input.settingsShown);
    if (view != FrameView::Picture)
        drawViewName(view);
    if (figures.shown())
        figures.draw(input);
    if (input.settingsShown)
        drawSettingsPanel(settings);
    if (!notice.empty())
        drawNotice(notice);
    layer.endFrame();
    input.pointerOnPanel = input.settingsShown && layer.pointerOnPanels();
}

void Panels::shutdown()
{
    layer.shutdown();
}
