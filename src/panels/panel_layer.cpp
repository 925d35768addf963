#include "panels/panel_layer.h"

#include <cfloat>
#include <utility>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "gl/glsl_version.h"

namespace {

// Dear ImGui's own pixel font, at twice its size: still sharp, and readable
// on a 1280 x 960 window.
constexpr float fontPixels = 26.0f;

// The step of a further frame of the panels within one of the demo: Dear
// ImGui needs a step above 0.
constexpr float momentBetweenEvents = 0.0001f;

// The keys Dear ImGui's text fields and controls use, by their GLFW codes;
// each is marked in `read`, with the modifiers.
void mapKeys(ImGuiIO& io, std::array<bool, GLFW_KEY_LAST + 1>& read)
{
    const std::pair<ImGuiKey_, int> keys[] = {
        {ImGuiKey_Tab, GLFW_KEY_TAB},          {ImGuiKey_LeftArrow, GLFW_KEY_LEFT},
        {ImGuiKey_RightArrow, GLFW_KEY_RIGHT}, {ImGuiKey_UpArrow, GLFW_KEY_UP},
        {ImGuiKey_DownArrow, GLFW_KEY_DOWN},   {ImGuiKey_PageUp, GLFW_KEY_PAGE_UP},
        {ImGuiKey_PageDown, GLFW_KEY_PAGE_DOWN}, {ImGuiKey_Home, GLFW_KEY_HOME},
        {ImGuiKey_End, GLFW_KEY_END},          {ImGuiKey_Insert, GLFW_KEY_INSERT},
        {ImGuiKey_Delete, GLFW_KEY_DELETE},    {ImGuiKey_Backspace, GLFW_KEY_BACKSPACE},
        {ImGuiKey_Space, GLFW_KEY_SPACE},      {ImGuiKey_Enter, GLFW_KEY_ENTER},
        {ImGuiKey_Escape, GLFW_KEY_ESCAPE},    {ImGuiKey_KeyPadEnter, GLFW_KEY_KP_ENTER},
        {ImGuiKey_A, GLFW_KEY_A},              {ImGuiKey_C, GLFW_KEY_C},
        {ImGuiKey_V, GLFW_KEY_V},              {ImGuiKey_X, GLFW_KEY_X},
        {ImGuiKey_Y, GLFW_KEY_Y},              {ImGuiKey_Z, GLFW_KEY_Z},
    };
    for (const auto& [imguiKey, glfwKey] : keys) {
        io.KeyMap[imguiKey] = glfwKey;
        read[size_t(glfwKey)] = true;
    }
    for (int modifier : {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL, GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT,
                         GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT, GLFW_KEY_LEFT_SUPER, GLFW_KEY_RIGHT_SUPER})
        read[size_t(modifier)] = true;
}

// The system's clipboard, which GLFW reaches without a window.
const char* clipboardText(void*)
{
    return glfwGetClipboardString(nullptr);
}

void setClipboardText(void*, const char* text)
{
    glfwSetClipboardString(nullptr, text);
}

// The panels are drawn into the frame's picture, which is kept top row
// first (app/picture_target.h): turned over, they lie the right way up there.
void turnOver(ImDrawData& data)
{
    // Mirrors y about the middle of the display: with a top of 0 and a height of 960, a vertex at
    // 10 moves to 950.
    const float topPlusBottom = 2.0f * data.DisplayPos.y + data.DisplaySize.y;
    for (int list = 0; list < data.CmdListsCount; ++list) {
        ImDrawList& drawList = *data.CmdLists[list];
        for (ImDrawVert& vertex : drawList.VtxBuffer)
            vertex.pos.y = topPlusBottom - vertex.pos.y;
        for (ImDrawCmd& command : drawList.CmdBuffer) {
            // Mirroring swaps top and bottom: a clip from 10 to 110 becomes 850 to 950. The new
            // top is worked out first, since the next line overwrites the bottom it comes from.
            const float clipTop = topPlusBottom - command.ClipRect.w;
            command.ClipRect.w = topPlusBottom - command.ClipRect.y;
            command.ClipRect.y = clipTop;
        }
    }
}

// Guards the array indexing in feed(): GLFW reports a key it does not know as -1.
template <size_t size>
bool inRange(int code, const std::array<bool, size>&)
{
    return code >= 0 && size_t(code) < size;
}

} // namespace

PanelLayer::~PanelLayer()
{
    // Does nothing if shutdown() was called before; otherwise the GL context must still exist
    // here.
    shutdown();
}

void PanelLayer::make()
{
    IMGUI_CHECKVERSION();
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing is written to the user's working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "zidevev";
    mapKeys(io, keysRead);
    repeatDelay = io.KeyRepeatDelay;
    io.GetClipboardTextFn = clipboardText;
    io.SetClipboardTextFn = setClipboardText;
    ImFontConfig font;
    font.SizePixels = fontPixels;
    io.Fonts->AddFontDefault(&font);
    ImGui::StyleColorsDark();
    ImGui_ImplOpenGL3_Init(glslVersionLine);
}

// Dear ImGui repeats a held key itself.
bool PanelLayer::reads(const InputEvent& key) const
{
    return inRange(key.code, keysRead) && keysRead[size_t(key.code)] && key.action != GLFW_REPEAT;
}

bool PanelLayer::seesOutOfOrder(const InputEvent& event) const
{
    if (!made())
        return false;
    switch (event.kind) {
    case InputEvent::Kind::Key:
        // Ctrl down, a text field takes no characters
        return reads(event) && (keysChanged[size_t(event.code)] || typedSinceFrame);
    case InputEvent::Kind::Char:
        return changedSinceFrame; // a text field takes a frame's characters before its keys
    case InputEvent::Kind::MouseButton:
        // and the mouse before its characters
        return inRange(event.code, buttonsDown) && (buttonsChanged[size_t(event.code)] || typedSinceFrame);
    case InputEvent::Kind::CursorMove:
    case InputEvent::Kind::CursorJump:
        return buttonChangedSinceFrame || turnedSinceFrame;
    case InputEvent::Kind::Scroll:
        return false; // the turns of one frame add up
    }
    return false;
}

void PanelLayer::feed(const InputEvent& event)
{
    if (!made())
        return;
    ImGuiIO& io = ImGui::GetIO();
    switch (event.kind) {
    case InputEvent::Kind::Key:
        if (!reads(event))
            break;
        keysDown[size_t(event.code)] = event.action == GLFW_PRESS;
        keysChanged[size_t(event.code)] = true;
        changedSinceFrame = true;
        break;
    case InputEvent::Kind::Char:
        if (event.code > 0) {
            io.AddInputCharacter(unsigned(event.code));
            typedSinceFrame = true;
        }
        break;
    case InputEvent::Kind::MouseButton:
        if (!inRange(event.code, buttonsDown))
            break;
        buttonsDown[size_t(event.code)] = event.action == GLFW_PRESS;
        buttonsChanged[size_t(event.code)] = true;
        changedSinceFrame = true;
        buttonChangedSinceFrame = true;
        break;
    case InputEvent::Kind::CursorMove:
    case InputEvent::Kind::CursorJump:
        pointerX = event.x;
        pointerY = event.y;
        break;
    case InputEvent::Kind::Scroll:
        io.MouseWheelH += float(event.x);
        io.MouseWheel += float(event.y);
        turnedSinceFrame = true;
        break;
    }
}

void PanelLayer::beginFrame(float frameTime, bool again, bool mouse, WindowSize windowSize,
                            WindowSize framebufferSize)
{
    if (!made())
        make();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(windowSize.width), float(windowSize.height));
    if (windowSize.width > 0 && windowSize.height > 0)
        io.DisplayFramebufferScale = ImVec2(float(framebufferSize.width) / float(windowSize.width),
                                            float(framebufferSize.height) / float(windowSize.height));
    io.DeltaTime = again ? momentBetweenEvents : frameTime > 0.0f ? frameTime : 1.0f / 60.0f;
    io.KeyRepeatDelay = again ? FLT_MAX : repeatDelay;

    const auto down = [this](int left, int right) { return keysDown[size_t(left)] || keysDown[size_t(right)]; };
    io.KeyCtrl = down(GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL);
    io.KeyShift = down(GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT);
    io.KeyAlt = down(GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT);
    io.KeySuper = down(GLFW_KEY_LEFT_SUPER, GLFW_KEY_RIGHT_SUPER);
    for (size_t key = 0; key < keysDown.size(); ++key)
        io.KeysDown[key] = keysDown[key];

    if (mouse)
        io.ConfigFlags &= ~ImGuiConfigFlags_NoMouse;
    else
        io.ConfigFlags |= ImGuiConfigFlags_NoMouse;
    // The cursor is never changed by the panels: a captured cursor is hidden.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    io.MousePos = mouse ? ImVec2(float(pointerX), float(pointerY)) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (size_t button = 0; button < buttonsDown.size() && button < IM_ARRAYSIZE(io.MouseDown); ++button)
        io.MouseDown[button] = mouse && buttonsDown[button];

    keysChanged.fill(false);
    buttonsChanged.fill(false);
    changedSinceFrame = buttonChangedSinceFrame = typedSinceFrame = turnedSinceFrame = false;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

void PanelLayer::endFrame()
{
    ImGui::EndFrame();
}

void PanelLayer::draw()
{
    ImGui::Render();
    ImDrawData& data = *ImGui::GetDrawData();
    turnOver(data);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
}

void PanelLayer::shutdown()
{
    if (!made())
        return;
    // The renderer's shutdown still uses the context, so it comes before the context is destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context);
    // Makes made() false, so a second call, such as the destructor's, returns at once.
    context = nullptr;
}
