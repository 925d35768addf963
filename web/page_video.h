#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "gl/gl.h"

// The recording in the page's demo.txt rendered to a WebM video, as the
// desktop's --video renders it: an App of its own plays the recording once
// from its first sample at a fixed step of 1/framesPerSecond s, the picture
// the desktop window's size whatever the canvas's, and the browser's
// VideoEncoder (web/video_encoding.js) encodes each frame. The browser
// downloads the file when the last frame is encoded.
class PageVideo {
public:
    static constexpr int framesPerSecond = 30;

    // Asks the browser which codec it encodes with; the page's button
    // offers a render once it knows one, or says there is none.
    static void offer();

    // The render of `demoFile` with `settings` (at a render scale of 1), the
    // camera starting at `camera`; null after the line that says why not.
    static std::unique_ptr<PageVideo> start(const std::string& demoFile, Settings settings,
                                            const std::optional<CameraPose>& camera);
    ~PageVideo();
    PageVideo(const PageVideo&) = delete;
    PageVideo& operator=(const PageVideo&) = delete;

    // Draws the next frame, hands it to the encoder and shows it on the
    // canvas; draws nothing while the encoder is behind. False once the
    // render is over: every frame handed on (the encoder finishes the file
    // by itself), or the encoder failed.
    bool advance(GLFWwindow* window);

private:
    PageVideo(std::unique_ptr<App> app, int frames);

    std::unique_ptr<App> app;
    int frames;
    int framesDrawn = 0;
};
