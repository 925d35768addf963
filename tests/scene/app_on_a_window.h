#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/window.h"
#include "camera/camera.h"
#include "capture/screenshot.h"

// The program's frame on its own window, made as the program makes it from
// the data in `dataDir` ("" for the working directory, the repository root),
// with a controller that reads no demo file and the camera in its first
// view, and torn down as the program does: everything in the GL context
// while it exists.
class AppOnAWindow : public testing::Test {
protected:
    // With `panels` the frame draws them on this window, as the window's
    // loop has it; with `liveInput` a person's events move the camera. The
    // look starts as `settings` say, as the command line gives it.
    void makeApp(const std::string& dataDir = "", bool panels = false, bool liveInput = false,
                 const Settings& settings = Settings{})
    {
        camera = Camera(defaultCameraPosition, defaultCameraUp, defaultCameraFront, defaultCameraYaw,
                        defaultCameraPitch);
        window = createWindow();
        ASSERT_NE(window, nullptr);
        AppHost host;
        host.liveInput = liveInput;
        host.panelWindow = panels ? window : nullptr;
        app = new App(dataDir, settings, InputController::withoutDemoFile(), host);
    }

    void SetUp() override { makeApp(); }

    void TearDown() override
    {
        if (app == nullptr)
            return;
        delete app;
        glfwTerminate();
    }

    // One frame of `step` seconds (0 keeps the crates still) with these
    // events; what it asked of its host.
    FrameRequests frame(float step = 0.0f, std::vector<InputEvent> events = {})
    {
        return app->frame({step, std::move(events)});
    }

    // The picture the last frame drew: RGB rows, top row first.
    std::vector<unsigned char> picture() const { return readPicture(app->picture.source()); }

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
    std::vector<unsigned char> framePicture(float step = 0.0f)
    {
        frame(step);
        return picture();
    }

    Scene& scene() { return app->scene; }

    GLFWwindow* window = nullptr;
    App* app = nullptr;
};
