#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/frame_input.h"
#include "app/window.h"
#include "capture/screenshot.h"
#include "settings/setting_fields.h"

// Where the settings panel (top right of the 1280 x 960 window) has its
// controls: a row for each value of the settings table, in its order, then
// the Reset button.
constexpr double panelSliderX = 700.0;
inline double panelRowY(size_t row)
{
    return 65.0 + 36.0 * double(row);
}

// The program's frame on its own window, made as the program makes it from
// the data in `dataDir` ("" for the working directory, the repository root),
// with a controller that reads no demo file (unless given another: one
// that records gets a file of the test's own, since this one's R records to
// demo.txt in the working directory) and the camera in its first view, and
// torn down as the program does: everything in the GL context while it
// exists. The test works the app as a host does: through the
// frame's events and what it reads between frames.
class AppOnAWindow : public testing::Test {
protected:
    // The app as `host` has it (panels, a person's input, the shader
    // files watched). A second call makes the app again, as a new start of
    // the program with these settings, on the same window.
    void makeApp(const Settings& settings = {}, const AppHost& host = {}, const std::string& dataDir = "",
                 InputController controller = InputController::withoutDemoFile())
    {
        if (window == nullptr)
            window = createWindow();
        ASSERT_NE(window, nullptr);
        delete app;
        app = new App(dataDir, settings, std::move(controller), host);
    }

    // The window loop's host: panels, a person's input, the shader files watched.
    static AppHost windowHost()
    {
        AppHost host;
        host.liveInput = true;
        host.panels = true;
        host.watchShaders = true;
        return host;
    }

    void SetUp() override { makeApp(); }

    void TearDown() override
    {
        delete app;
        app = nullptr;
        if (window != nullptr)
            glfwTerminate();
    }

    // One frame of `step` seconds (0 keeps the crates still) with these
    // events; what it asked of its host.
    FrameRequests frame(float step = 0.0f, std::vector<InputEvent> events = {})
    {
        return app->frame(frameInputOf(window, step, std::move(events)));
    }

    // A key pressed and let go between two frames.
    static std::vector<InputEvent> tap(int key, int mods = 0)
    {
        return {InputEvent::key(key, GLFW_PRESS, mods), InputEvent::key(key, GLFW_RELEASE, mods)};
    }

    // Gives a value of the settings panel as a person does, on an app with
    // panels: F6, Ctrl+click on the value's slider, the text typed over the
    // old one, Enter, F6 again.
    void setThroughThePanel(const std::string& name, const std::string& text)
    {
        size_t row = 0;
        while (row < std::size(settingFields) && settingFields[row].name != name)
            ++row;
        ASSERT_LT(row, std::size(settingFields)) << name;
        const double y = panelRowY(row);
        frame(0.0f, tap(GLFW_KEY_F6));
        frame(); // Dear ImGui places a new panel in its second frame
        frame(0.0f, {InputEvent::cursorMove(panelSliderX, y),
                     InputEvent::key(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS, GLFW_MOD_CONTROL)});
        frame(0.0f, {InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, GLFW_MOD_CONTROL),
                     InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, GLFW_MOD_CONTROL)});
        frame(0.0f, {InputEvent::key(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE)});
        ASSERT_TRUE(app->panels()->takeKeyboard()) << "Ctrl+click opened no field for " << name;
        std::vector<InputEvent> typed;
        for (char c : text)
            typed.push_back(InputEvent::typed(static_cast<unsigned char>(c)));
        frame(0.0f, typed);
        frame(0.0f, tap(GLFW_KEY_ENTER));
        frame(0.0f, tap(GLFW_KEY_F6));
    }

    // The keys a person presses to switch bloom and the view from what they
    // are to these: F4, and F2 until the view comes round.
    std::vector<InputEvent> keysFor(FrameView view, bool bloom) const
    {
        std::vector<InputEvent> keys;
        if (app->settings().bloom != bloom)
            keys = tap(GLFW_KEY_F4);
        for (FrameView shown = app->settings().view; shown != view; shown = nextFrameView(shown))
            for (const InputEvent& event : tap(GLFW_KEY_F2))
                keys.push_back(event);
        return keys;
    }

    // The picture the last frame drew: RGB rows, top row first.
    std::vector<unsigned char> picture() const { return readPicture(app->picture().source()); }

    // The rectangle of the picture `width` x `height` from (x, y), counted
    // from its top-left corner: RGB rows, top row first.
    std::vector<unsigned char> pictureRect(int x, int y, int width, int height) const
    {
        const std::vector<unsigned char> whole = picture();
        std::vector<unsigned char> rect;
        for (int row = y; row < y + height; ++row) {
            const auto from = whole.begin() + (ptrdiff_t(row) * windowWidth + x) * 3;
            rect.insert(rect.end(), from, from + ptrdiff_t(width) * 3);
        }
        return rect;
    }

    // One frame, and the picture it drew.
    std::vector<unsigned char> framePicture(float step = 0.0f, std::vector<InputEvent> events = {})
    {
        frame(step, std::move(events));
        return picture();
    }

    const Scene& scene() const { return app->scene(); }
    const Camera& camera() const { return app->camera(); }

    GLFWwindow* window = nullptr;
    App* app = nullptr;
};
