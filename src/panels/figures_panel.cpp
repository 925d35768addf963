#include "panels/figures_panel.h"

#include <utility>

#include "startup/data_dir.h"
#include "panels/figures_text.h"
#include "input/input_controller.h"

namespace {

// Pass times are read this many frames after they were issued, less one.
constexpr int framesInFlight = 3;
// Font units to window pixels: the font's letters are 5 or 6 units wide.
constexpr float fontScale = 2.0f;

} // namespace

FiguresPanel::FiguresPanel(std::string dataDir_) : dataDir(std::move(dataDir_)) {}

void FiguresPanel::show(bool shown, PassRunner& runPass)
{
    if (shown == (timer != nullptr))
        return;
    if (shown) {
        if (textPanel == nullptr)
            textPanel = std::make_unique<TextPanel>(
                Shader(dataFile(dataDir, "shaders/figures.vert"), dataFile(dataDir, "shaders/figures.frag")));
        timer = std::make_unique<PassTimer>(framesInFlight);
        runPass = [this](FramePass pass, const std::function<void()>& work) { timer->time(pass, work); };
    } else {
        runPass = runUntimed;
        timer.reset();
        passMs.clear();
    }
}

void FiguresPanel::finishFrame(GLFWwindow* window, float frameTime, const InputController& input)
{
    frameRate.addFrame(frameTime);
    if (timer == nullptr)
        return;
    std::map<FramePass, double> finished = timer->endFrame();
    if (!finished.empty())
        passMs = std::move(finished);

    Figures figures;
    figures.framesPerSecond = frameRate.framesPerSecond();
    figures.frameMs = frameRate.frameMs();
    figures.passMs = passMs;
    figures.bloom = input.bloomEnabled;
    figures.wireframe = input.wireframe;
    figures.recording = input.recording;
    figures.playing = input.playing;

    // Drawn in framebuffer pixels; on a display of high density the
    // framebuffer has more pixels than the window, and the letters grow with it.
    int framebufferWidth = 0;
    int framebufferHeight = 0;
    glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
    int windowWidthNow = 0;
    int windowHeightNow = 0;
    glfwGetWindowSize(window, &windowWidthNow, &windowHeightNow);
    if (windowWidthNow <= 0)
        return; // minimised
    const float scale = fontScale * float(framebufferWidth) / float(windowWidthNow);
    // A pass of its own for graphics debuggers; untimed, as the frame's
    // times were taken above.
    runFramePass(runUntimed, FramePass::Panels, [&] {
        textPanel->draw(figuresText(figures), framebufferWidth, framebufferHeight, scale);
    });
}
