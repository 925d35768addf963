#include "app/app.h"

#include <cstdio>
#include <utility>

#include "camera/camera.h"
#include "gl/polygon_mode.h"
#include "gl/render_size.h"
#include "startup/data_dir.h"

App::App(const std::string& dataDir, const Settings& settings_, InputController controller_, const AppHost& host)
    : settings(settings_),
      controller(std::move(controller_)),
      scene(dataDir),
      picture(windowFramebufferSize.width, windowFramebufferSize.height),
      liveInput(host.liveInput)
{
    if (host.panelWindow != nullptr)
        panels = std::make_unique<Panels>(host.panelWindow);
    if (host.watchShaders)
        shaderWatch = std::make_unique<ShaderWatch>(dataFile(dataDir, "shaders"));
}

App::~App()
{
    // Meshes, the panels and their queries go while the context still exists.
    scene.models.deleteAll();
    if (panels) {
        panels->figures.show(false, runPass);
        panels->shutdown();
    }
}

FrameRequests App::frame(const FrameInput& input)
{
    FrameRequests requests;
    // Each event as it came: the panels first, the demo's controls only
    // with what the panels do not keep.
    for (const InputEvent& event : input.events)
        if (!panels || !panels->keeps(event))
            offerToControls(event, requests);

    // Playback or the look, the movement keys, and what the other keys ask.
    // A cursor freed for the settings panel turns nothing, and keys meant
    // for a panel fly nothing.
    LiveControls live;
    live.look = liveInput && !(panels && panels->settingsShown);
    live.move = liveInput && !(panels && panels->holdMovement());
    for (Action action : controller.update(input.frameTime, live))
        apply(action, requests);

    // Saved shader files and F5 take effect before the programs draw.
    rebuildProgramsAskedFor();
    draw(input.frameTime);
    return requests;
}

void App::offerToControls(const InputEvent& event, FrameRequests& requests)
{
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::Key:
        controller.keyEvent(event.code, event.action);
        break;
    case Kind::MouseButton:
        // The click takes the camera where the last frame left it.
        if (event.code == GLFW_MOUSE_BUTTON_LEFT && event.action == GLFW_PRESS)
            apply(Action::MoveLamp, requests);
        break;
    case Kind::CursorMove:
        controller.cursorMoved(event.x, event.y);
        break;
    case Kind::CursorJump:
        controller.cursorJumped(event.x, event.y);
        break;
    case Kind::Char:
    case Kind::Scroll:
        break;
    }
}

// Every key and the click change the settings and the panels here, and only here.
void App::apply(Action action, FrameRequests& requests)
{
    switch (action) {
    case Action::Quit:
        requests.quit = true;
        break;
    case Action::Wireframe:
        settings.wireframe = !settings.wireframe;
        break;
    case Action::Bloom:
        settings.bloom = !settings.bloom;
        break;
    case Action::Figures:
        if (panels)
            panels->figuresShown = !panels->figuresShown;
        break;
    case Action::SettingsPanel:
        if (panels) {
            panels->settingsShown = !panels->settingsShown;
            requests.freeCursor = panels->settingsShown;
        }
        break;
    case Action::Reload:
        rebuildAsked = true;
        break;
    case Action::NextView:
        settings.view = nextFrameView(settings.view);
        std::fprintf(stderr, "Showing the %s view\n", frameViewName(settings.view));
        break;
    case Action::Screenshot:
        requests.screenshot = true;
        break;
    case Action::MoveLamp:
        settings.lampPos = camera.position;
        break;
    case Action::Record:
    case Action::Play:
        break; // the controller's own
    }
}

// Builds again the programs made from a file saved since the last frame, or
// every program on F5; one that fails leaves its old program drawing, and a
// notice on the window until it builds.
void App::rebuildProgramsAskedFor()
{
    // Read every time, so that F5 also takes what the watch saw.
    const SavedShaders saved = shaderWatch ? shaderWatch->saved() : SavedShaders{};
    if (std::exchange(rebuildAsked, false) || saved.everyFile)
        scene.rebuildPrograms({});
    else if (!saved.files.empty())
        scene.rebuildPrograms(saved.files);
    else
        return;
    if (!panels)
        return;
    const std::string unbuilt = scene.unbuiltPrograms();
    panels->notice = unbuilt.empty() ? "" : unbuilt + " did not build: the one before still draws";
}

void App::draw(float frameTime)
{
    // The panels are laid out first, so that what the settings panel
    // changes is drawn in this frame; the figures panel times the passes
    // while it shows.
    const bool panelsShown = panels && panels->anyShown(settings.view);
    if (panelsShown)
        panels->layOut(settings, controller, frameTime);
    if (panels)
        panels->figures.show(panels->figuresShown, runPass);

    picture.fit(windowFramebufferSize.width, windowFramebufferSize.height);
    scene.fitTargets(settings.renderScale);
    // Every pass draws edges or fills, as the switch says.
    drawAsWireframe(settings.wireframe);
    scene.spinCrates(settings.spinSpeed, frameTime);

    // The depth of everything as the light sees it, for the shadow test.
    runFramePass(runPass, FramePass::Shadow, [&] { scene.renderShadowPass(settings); });
    // The lit, shadowed, fogged scene into the HDR targets: the image, its
    // bright part and the depth from the eye.
    runFramePass(runPass, FramePass::Scene, [&] { scene.renderScenePass(settings); });
    // The bright part blurred, for bloom or for the bloom view.
    GLuint blurred = 0;
    if (settings.bloom || viewNeedsBlur(settings.view))
        runFramePass(runPass, FramePass::Blur, [&] { blurred = scene.blurBrightPart(); });
    // The picture, tone-mapped with the bloom added, or one of the frame's images.
    runFramePass(runPass, FramePass::Composite, [&] { scene.showView(settings, blurred, picture); });
    // The panels over the finished picture, never part of what the passes draw.
    if (panelsShown)
        runFramePass(runPass, FramePass::Panels, [&] {
            picture.bindForDrawing();
            panels->draw();
        });
    if (panels)
        panels->figures.finishFrame(frameTime);
}
