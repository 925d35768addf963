#include "panels/notice.h"

#include <imgui.h>

namespace {

constexpr float cornerMargin = 8.0f;
const ImVec4 warningColor(1.0f, 0.75f, 0.3f, 1.0f);

} // namespace

void drawNotice(const std::string& text)
{
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(cornerMargin, io.DisplaySize.y - cornerMargin), ImGuiCond_Always,
                            ImVec2(0.0f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("notice", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoSavedSettings);
    ImGui::TextColored(warningColor, "%s", text.c_str());
    ImGui::End();
}
