/*
 * Draws the view's name in a box held by its bottom-right corner: the pivot (1, 1) makes the given
 * position that corner's, whatever the box's size.
 */
#include "panels/view_name.h"

#include <imgui.h>

#include "panels/panel_style.h"

void drawViewName(FrameView view)
{
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - panelCornerMargin, io.DisplaySize.y - panelCornerMargin),
                            ImGuiCond_Always, ImVec2(1.0f, 1.0f));
    ImGui::SetNextWindowBgAlpha(panelBoxOpacity);
    ImGui::Begin("view", nullptr, textPanelFlags);
    ImGui::Text("%s view (F2 for the next)", frameViewName(view));
    ImGui::End();
}
