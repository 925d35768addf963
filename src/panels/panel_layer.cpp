#include "panels/panel_layer.h"

#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>

namespace {

// Dear ImGui's own pixel font, at twice its size: still sharp, and readable
// on a 1280 x 960 window.
constexpr float fontPixels = 26.0f;

} // namespace

PanelLayer::PanelLayer(GLFWwindow* window_) : window(window_) {}

PanelLayer::~PanelLayer()
{
    shutdown();
}

void PanelLayer::beginFrame(bool mouse)
{
    if (!made) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Nothing is written to the user's working directory.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        ImFontConfig font;
        font.SizePixels = fontPixels;
        io.Fonts->AddFontDefault(&font);
        ImGui::StyleColorsDark();
        // Installed over the program's own callbacks, which it calls first.
        ImGui_ImplGlfw_InitForOpenGL(window, true);
        ImGui_ImplOpenGL3_Init("#version 430 core");
        made = true;
    }
    ImGuiIO& io = ImGui::GetIO();
    if (mouse)
        io.ConfigFlags &= ~(ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange);
    else
        io.ConfigFlags |= ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
}

void PanelLayer::endFrame()
{
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool PanelLayer::pointerOnPanels() const
{
    return made && ImGui::GetIO().WantCaptureMouse;
}

void PanelLayer::shutdown()
{
    if (!made)
        return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    made = false;
}
