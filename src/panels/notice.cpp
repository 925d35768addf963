/*
 * Draws one text in the warning color in a box that sits in the window's bottom-left corner and
 * grows upward with its lines.
 */
#include "panels/notice.h"

#include <algorithm>

#include <imgui.h>

#include "panels/panel_style.h"

namespace {

const ImVec4 warningColor(1.0f, 0.75f, 0.3f, 1.0f);

} // namespace

void drawNotice(const std::string& text)
{
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(panelCornerMargin, io.DisplaySize.y - panelCornerMargin), ImGuiCond_Always,
                            ImVec2(0.0f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("notice", nullptr, textPanelFlags);
    // A line longer than the window goes on in the next.
    const float padding = ImGui::GetStyle().WindowPadding.x;
    // At least 1: Dear ImGui takes 0 as the window's own edge and a negative place as no wrapping.
    ImGui::PushTextWrapPos(std::max(io.DisplaySize.x - 2.0f * (panelCornerMargin + padding), 1.0f));
    ImGui::TextColored(warningColor, "%s", text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::End();
}
