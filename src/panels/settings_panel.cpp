#include "panels/settings_panel.h"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "panels/panel_style.h"
#include "settings/setting_fields.h"

namespace {

// Wide enough for the longest label beside its three fields.
constexpr float panelWidth = 620.0f;

void drawField(Settings& settings, const SettingField& field)
{
    if (auto number = std::get_if<float Settings::*>(&field.value)) {
        // A range over more than two orders of magnitude moves evenly in ratio.
        const bool logarithmic = field.min > 0.0f && field.max / field.min > 100.0f;
        ImGui::SliderFloat(field.name, &(settings.**number), field.min, field.max, "%.4g",
                           ImGuiSliderFlags_AlwaysClamp | (logarithmic ? ImGuiSliderFlags_Logarithmic : 0));
    } else if (auto scale = std::get_if<RenderScale Settings::*>(&field.value)) {
        // The fixed scale's slider, and beside it the switch to an automatic one.
        RenderScale& value = settings.**scale;
        const ImGuiStyle& style = ImGui::GetStyle();
        const float switchWidth = ImGui::GetFrameHeight() + style.ItemInnerSpacing.x + ImGui::CalcTextSize("auto").x;
        ImGui::SetNextItemWidth(ImGui::CalcItemWidth() - switchWidth - style.ItemInnerSpacing.x);
        ImGui::BeginDisabled(value.automatic);
        ImGui::SliderFloat((std::string("##") + field.name).c_str(), &value.fixed, field.min, field.max, "%.4g",
                           ImGuiSliderFlags_AlwaysClamp);
        ImGui::EndDisabled();
        ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
        ImGui::Checkbox("auto", &value.automatic);
        ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
        ImGui::TextUnformatted(field.name);
    } else if (auto position = std::get_if<glm::vec3 Settings::*>(&field.value)) {
        ImGui::DragFloat3(field.name, &(settings.**position).x, 0.02f, field.min, field.max, "%.2f",
                          ImGuiSliderFlags_AlwaysClamp);
    } else {
        ImGui::Checkbox(field.name, &(settings.*std::get<bool Settings::*>(field.value)));
    }
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", field.help);
}

} // namespace

ImVec4 drawSettingsPanel(Settings& settings, const CameraPose& camera, const std::string& shareLabel,
                         bool& shareAsked)
{
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - panelCornerMargin, panelCornerMargin), ImGuiCond_Always, ImVec2(1.0f, 0.0f));
    // As wide as it is meant to be, or as the window allows (a phone's).
    ImGui::SetNextWindowSize(ImVec2(std::min(panelWidth, io.DisplaySize.x - 2.0f * panelCornerMargin), 0.0f));
    ImGui::Begin("Settings (F6)", nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    for (const SettingField& field : settingFields)
        drawField(settings, field);
    if (ImGui::Button("Reset"))
        resetFields(settings);

    // What starts the program with this view and these settings, to paste
    // on a command line or to send as a link.
    ImGui::Separator();
    ImGui::TextWrapped("%s", commandLineOf(camera, settings).c_str());
    if (ImGui::Button(shareLabel.c_str()))
        shareAsked = true;
    const ImVec2 corner = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    ImGui::End();
    return ImVec4(corner.x, corner.y, corner.x + size.x, corner.y + size.y);
}
