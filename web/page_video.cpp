/*
 * Renders a recording a frame at a time while the page goes on running. start checks the
 * recording, counts its frames and starts the encoder before it builds the App; advance then draws
 * at most one frame a call, reads it back and hands it to the encoder. framesDrawn against
 * `frames` settles the rest: whether advance goes on, when the file is finished and whether the
 * destructor abandons the encoder.
 */
#include "page_video.h"

#include <ctime>
#include <vector>

#include <emscripten.h>

#include "app/frame_presentation.h"
#include "capture/picture.h"
#include "gl/render_size.h"
#include "input/demo_length.h"
#include "input/recording_once.h"
#include "page_canvas.h"
#include "startup/command_line.h"

namespace {

// clang-format off
// The encoder's side is web/video_encoding.js's pageVideo.
EM_JS(void, chooseCodec, (int width, int height, int framesPerSecond), {
    pageVideo.choose(width, height, framesPerSecond);
});
EM_JS(int, startEncoding, (int width, int height, int framesPerSecond, int frames), {
    return pageVideo.start(width, height, framesPerSecond, frames) ? 1 : 0;
});
EM_JS(int, encoderBehind, (), {
    return pageVideo.behind() ? 1 : 0;
});
EM_JS(int, encoderFailed, (), {
    return pageVideo.failed() ? 1 : 0;
});
// subarray gives a view of the program's memory, not a copy, and advance's pixel vector is freed
// right after this call: the bytes hold only until it returns.
EM_JS(void, encodeFrame, (const unsigned char* rgba, int width, int height, int index), {
    pageVideo.encode(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, index);
});
EM_JS(void, finishEncoding, (const char* name), {
    pageVideo.finish(UTF8ToString(name));
});
EM_JS(void, abandonEncoding, (), {
    pageVideo.abandon();
});
// One line on the console and the page's status line.
EM_JS(void, tell, (const char* line), {
    pageVideo.tell(UTF8ToString(line));
});
// clang-format on

// WebGL 2 reads RGBA, which a VideoFrame takes as it is: rows top first, as
// the picture keeps them.
std::vector<unsigned char> readRgba(const PictureSource& source)
{
    std::vector<unsigned char> rgba(size_t(source.width) * size_t(source.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // A row is width * 4 bytes, always a multiple of 4, so no padding is added and the rows fill
    // the vector exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, source.width, source.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return rgba;
}

} // namespace

void PageVideo::offer()
{
    chooseCodec(windowWidth, windowHeight, framesPerSecond);
}

std::unique_ptr<PageVideo> PageVideo::start(const std::string& demoFile, Settings settings,
                                            const std::optional<CameraPose>& camera)
{
    RecordingOnce once = playOnce(demoFile);
    if (once.problem == RecordingOnce::Problem::Unreadable) {
        tell(("No recording in " + demoFile + " to render: R records one, or open a demo file").c_str());
        return nullptr;
    }
    if (once.problem == RecordingOnce::Problem::NoSample) {
        tell(("The recording " + demoFile + " holds no sample to render").c_str());
        return nullptr;
    }
    // Read before the controller is moved into the App below. At 30 frames a second, a step is
    // 1/30 s, so three seconds of recording take about 90 frames.
    const int frames =
        framesToPlayThrough(once.controller->demo().frames(), 1.0f / float(framesPerSecond), maxFrames);
    if (startEncoding(windowWidth, windowHeight, framesPerSecond, frames) == 0)
        return nullptr;
    // `settings` is a copy, so the live picture keeps its own render scale.
    settings.renderScale = RenderScale{};
    auto app = std::make_unique<App>("", settings, std::move(*once.controller), AppHost{}, camera);
    return std::unique_ptr<PageVideo>(new PageVideo(std::move(app), frames));
}

PageVideo::PageVideo(std::unique_ptr<App> app_, int frames_) : app(std::move(app_)), frames(frames_) {}

// A render left before its last frame takes its encoder with it.
PageVideo::~PageVideo()
{
    // Also true when advance stopped because the encoder failed; after the last frame the two are
    // equal and the encoder is left to finish.
    if (framesDrawn < frames)
        abandonEncoding();
}

bool PageVideo::advance(GLFWwindow* window)
{
    if (encoderFailed() != 0)
        return false;
    // Nothing is drawn or counted, so the recording waits too and no frame is skipped.
    if (encoderBehind() != 0)
        return true;
    FrameInput input;
    // The step is the video's, not the time that passed: a slow render still plays at the right
    // speed.
    input.frameTime = 1.0f / float(framesPerSecond);
    input.windowSize = {windowWidth, windowHeight};
    input.framebufferSize = input.windowSize;
    input.fixedStep = true;
    app->frame(input);
    const PictureSource picture = app->picture().source();
    encodeFrame(readRgba(picture).data(), picture.width, picture.height, framesDrawn);
    ++framesDrawn;
    // The canvas holds the picture as drawn, which the browser stretches over its box.
    sizeCanvasBuffer(input.framebufferSize);
    presentFrame(window, *app, false);
    if (framesDrawn < frames)
        return true;
    finishEncoding(timeStampedName(std::time(nullptr), ".webm").c_str());
    return false;
}
