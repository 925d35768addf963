/*
 * Carries input events into Dear ImGui and its drawing out through OpenGL. feed() gathers events
 * between frames into arrays of keys and buttons, beginFrame() hands them over as one frame's
 * state and clears the presses and releases, and endFrame() turns the finished geometry upside
 * down and draws it. The Dear ImGui context is made by the first beginFrame() and marks whether
 * the layer exists: until then feed() drops events and shutdown() does nothing. Each beginFrame()
 * needs its endFrame() after the panels are laid out.
 */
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

// The keys Dear ImGui's text fields and controls use, by their GLFW codes.
void mapKeys(ImGuiIO& io)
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
    // KeysDown is indexed by GLFW codes; this map tells Dear ImGui which index holds each key it
    // knows.
    for (const auto& [imguiKey, glfwKey] : keys)
        io.KeyMap[imguiKey] = glfwKey;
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
    mapKeys(io);
    io.GetClipboardTextFn = clipboardText;
    io.SetClipboardTextFn = setClipboardText;
    ImFontConfig font;
    font.SizePixels = fontPixels;
    io.Fonts->AddFontDefault(&font);
    ImGui::StyleColorsDark();
    // Makes the renderer for the context created above, so that must come first.
    ImGui_ImplOpenGL3_Init(glslVersionLine);
}

void PanelLayer::feed(const InputEvent& event)
{
    if (!made())
        return;
    ImGuiIO& io = ImGui::GetIO();
    switch (event.kind) {
    case InputEvent::Kind::Key:
        // Repeats are left out because Dear ImGui makes its own from how long a key stays down.
        if (!inRange(event.code, keysDown) || event.action == GLFW_REPEAT)
            break;
        keysDown[size_t(event.code)] = event.action == GLFW_PRESS;
        // Stays set until beginFrame(), even if a release arrives first and clears keysDown.
        keysPressed[size_t(event.code)] |= event.action == GLFW_PRESS;
        keysReleased[size_t(event.code)] |= event.action == GLFW_RELEASE;
        break;
    case InputEvent::Kind::Char:
        if (event.code > 0)
            io.AddInputCharacter(unsigned(event.code));
        break;
    case InputEvent::Kind::MouseButton:
        if (!inRange(event.code, buttonsDown))
            break;
        buttonsDown[size_t(event.code)] = event.action == GLFW_PRESS;
        buttonsPressed[size_t(event.code)] |= event.action == GLFW_PRESS;
        break;
    case InputEvent::Kind::CursorMove:
    case InputEvent::Kind::CursorJump:
        pointerX = event.x;
        pointerY = event.y;
        break;
    case InputEvent::Kind::Scroll:
        // Added up, since several scroll events can come before one frame; Dear ImGui zeroes the
        // sum when the frame ends.
        io.MouseWheelH += float(event.x);
        io.MouseWheel += float(event.y);
        break;
    }
}

void PanelLayer::beginFrame(float frameTime, bool mouse, WindowSize windowSize, WindowSize framebufferSize)
{
    if (!made())
        make();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(windowSize.width), float(windowSize.height));
    // A minimized window can have a size of zero: the last scale is kept instead of dividing by
    // it.
    if (windowSize.width > 0 && windowSize.height > 0)
        io.DisplayFramebufferScale = ImVec2(float(framebufferSize.width) / float(windowSize.width),
                                            float(framebufferSize.height) / float(windowSize.height));
    // Dear ImGui requires a time step above zero.
    io.DeltaTime = frameTime > 0.0f ? frameTime : 1.0f / 60.0f;

    // Dear ImGui reads the modifiers once a frame, for every click and key
    // of it: each counts if it was down at any time since the last frame.
    const auto downInFrame = [this](int left, int right) {
        // A modifier held since an earlier frame and let go before this one is found only in
        // keysReleased.
        return keysDown[left] || keysPressed[left] || keysReleased[left] || keysDown[right] ||
               keysPressed[right] || keysReleased[right];
    };
    io.KeyCtrl = downInFrame(GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL);
    io.KeyShift = downInFrame(GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT);
    io.KeyAlt = downInFrame(GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT);
    io.KeySuper = downInFrame(GLFW_KEY_LEFT_SUPER, GLFW_KEY_RIGHT_SUPER);
    // Runs after the modifiers are read, because it clears the presses and releases they depend
    // on.
    for (size_t key = 0; key < keysDown.size(); ++key) {
        // A key tapped between two frames is down for this frame and up in the next, which Dear
        // ImGui sees as a full press.
        io.KeysDown[key] = keysDown[key] || keysPressed[key];
        keysPressed[key] = false;
        keysReleased[key] = false;
    }

    if (mouse)
        io.ConfigFlags &= ~ImGuiConfigFlags_NoMouse;
    else
        io.ConfigFlags |= ImGuiConfigFlags_NoMouse;
    // The cursor is never changed by the panels: a captured cursor is hidden.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Dear ImGui takes -FLT_MAX as no mouse at all, so nothing is hovered while the cursor is
    // captured.
    io.MousePos = mouse ? ImVec2(float(pointerX), float(pointerY)) : ImVec2(-FLT_MAX, -FLT_MAX);
    // Bounded by both arrays, as GLFW has more mouse buttons than Dear ImGui.
    for (size_t button = 0; button < buttonsDown.size() && button < IM_ARRAYSIZE(io.MouseDown); ++button) {
        io.MouseDown[button] = mouse && (buttonsDown[button] || buttonsPressed[button]);
        // Cleared even when the mouse is withheld, so a click made with the cursor captured does
        // not reach a panel later.
        buttonsPressed[button] = false;
    }
    // The renderer goes first, so its GL objects are ready before the frame starts.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

void PanelLayer::endFrame()
{
    ImGui::Render();
    ImDrawData& data = *ImGui::GetDrawData();
    // Must fall between Render(), which builds the vertices, and the draw, which uploads them;
    // they are built anew each frame, so the turn never adds up.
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
