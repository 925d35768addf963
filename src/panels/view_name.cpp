#include "panels/view_name.h"

#include <imgui.h>

namespace {

constexpr float cornerMargin = 8.0f;
constexpr float boxOpacity = 0.65f;

} // namespace

void drawViewName(FrameView view)
{
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - cornerMargin, io.DisplaySize.y - cornerMargin),
                            ImGuiCond_Always, ImVec2(1.0f, 1.0f));
    ImGui::SetNextWindowBgAlpha(boxOpacity);
    ImGui::Begin("view", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoSavedSettings);
    ImGui::Text("%s view (F2 for the next)", frameViewName(view));
    ImGui::End();
}
