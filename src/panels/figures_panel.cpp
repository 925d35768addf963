/*
 * Measures the frame's passes on the GPU and shows the results as text beside the frame rate. The
 * timer's existence is the shown state: show() makes or drops it, run() sends passes through it
 * while it exists, and finishFrame() collects what it has finished for a later draw().
 */
#include "panels/figures_panel.h"

#include <utility>

#include <imgui.h>

#include "input/demo.h"
#include "panels/figures_text.h"
#include "panels/panel_style.h"
#include "settings/settings.h"

namespace {

// Pass times are read this many frames after they were issued, less one.
constexpr int framesInFlight = 3;

} // namespace

void FiguresPanel::show(bool shown)
{
    // Returns when nothing changes, so repeated calls keep the timer and its pending queries.
    if (shown == (timer != nullptr))
        return;
    if (shown) {
        timer = std::make_unique<PassTimer>(framesInFlight);
    } else {
        timer.reset();
        // Without this, old times would appear as current when the panel is next shown.
        passMs.clear();
    }
}

void FiguresPanel::run(FramePass pass, const std::function<void()>& work)
{
    if (timer)
        timer->time(pass, work);
    else
        work();
}

void FiguresPanel::draw(const Settings& settings, const Demo& demo, float scaleInUse) const
{
    Figures figures;
    figures.framesPerSecond = frameRate.framesPerSecond();
    figures.frameMs = frameRate.frameMs();
    figures.passMs = passMs;
    figures.scale = scaleInUse;
    figures.automaticScale = settings.renderScale.automatic;
    figures.frameTarget = settings.frameTarget;
    figures.bloom = settings.bloom;
    figures.wireframe = settings.wireframe;
    figures.recording = demo.recording();
    figures.playing = demo.playing();

    ImGui::SetNextWindowPos(ImVec2(panelCornerMargin, panelCornerMargin));
    ImGui::SetNextWindowBgAlpha(panelBoxOpacity);
    ImGui::Begin("figures", nullptr, textPanelFlags);
    ImGui::TextUnformatted(figuresText(figures).c_str());
    ImGui::End();
}

void FiguresPanel::finishFrame(float frameTime)
{
    // Counted while hidden too, so the rate is right as soon as the panel opens.
    frameRate.addFrame(frameTime);
    if (timer == nullptr)
        return;
    std::map<FramePass, double> finished = timer->endFrame();
    // An empty result leaves the last times standing.
    if (!finished.empty())
        passMs = std::move(finished);
}
