#include "app/app.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "input/demo_notice.h"
#include "startup/data_dir.h"

namespace {

// How long a pass drawn with a new program may take, of the time the
// process runs, before the program ends. Such a pass takes a fifth of a
// second at most, llvmpipe's compiling of the program included, even in the
// checked build on a loaded two-core machine, where a whole frame takes a
// few seconds.
constexpr double frameComesBackWithin = 10.0;

} // namespace

App::App(const std::string& dataDir, const Settings& settings, InputController controller, const AppHost& host,
         const std::optional<CameraPose>& camera)
    : settingsInUse(settings),
      eye(camera ? cameraAt(*camera) : cameraInDefaultPose()),
      controls(std::move(controller)),
      world(dataDir),
      pictureTarget(windowWidth, windowHeight),
      editorKey(host.editorKey), frameWatch(frameComesBackWithin), liveInput(host.liveInput),
      hostStretchesPicture(host.stretchesPicture), escQuits(host.escQuits)
{
    world.wireframeFromEdgeLines = host.wireframeFromEdgeLines;
    if (host.panels)
        overlay = std::make_unique<Panels>(host.shareLabel, Scene::shaderFileNames(), host.editorDownloads);
    noticeUnbuilt();
    if (host.watchShaders)
        shaderWatch = std::make_unique<ShaderWatch>(dataFile(dataDir, "shaders"));
}

App::~App()
{
    // Meshes, the panels and their queries go while the context still exists.
    world.models.deleteAll();
    if (overlay) {
        overlay->figures.show(false);
        overlay->shutdown();
    }
}

FrameRequests App::frame(const FrameInput& input)
{
    FrameRequests requests;
    // Each event as it came: the panels first, then the demo's controls,
    // which follow every key and motion but act only on what the panels do
    // not keep. An action acts as its key comes, so what comes after it in
    // the same frame (a motion after the key that closes a panel) finds
    // the panels as the action left them. An event that the panels would
    // see out of its order (a key pressed again, a Backspace between
    // characters) waits for a layout of what came before it.
    for (const InputEvent& event : input.events) {
        if (overlay && overlay->waitsForLayout(event, settingsInUse.view))
            layOutPanelsBefore(input, requests);
        offerToControls(event, overlay && overlay->keeps(event), requests);
    }

    // Playback or the mouse look, the movement keys, R and P. Keys meant for a
    // panel fly nothing.
    LiveControls live;
    live.turn = liveInput;
    live.move = liveInput && !(overlay && overlay->holdMovement());
    if (controls.update(input.frameTime, eye, live))
        requests.savedRecording = controls.demo().file();
    if (overlay)
        overlay->demoNotice = controls.playsStartupDemo() ? startupDemoNotice(controls.demo()) : "";

    // The editor's texts, saved shader files and F5 take effect before the
    // programs draw.
    answerEditor(requests);
    rebuildProgramsAskedFor();
    draw(input, scaleFor(input));
    writeDrawnSave();
    ++framesDrawn;
    if (overlay && overlay->takeShareAsked())
        requests.shareCommandLine = commandLineOf(poseOf(eye), settingsInUse);
    return requests;
}

FrameRequests App::end()
{
    FrameRequests requests;
    if (controls.finishRecording())
        requests.savedRecording = controls.demo().file();
    return requests;
}

void App::offerToControls(const InputEvent& event, bool kept, FrameRequests& requests)
{
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::Key:
        if (const std::optional<Action> action = controls.keyEvent(event.code, event.action, kept))
            apply(*action, requests);
        break;
    case Kind::MouseButton:
        // The click takes the camera where the last frame left it.
        if (!kept && event.code == GLFW_MOUSE_BUTTON_LEFT && event.action == GLFW_PRESS)
            apply(Action::MoveLamp, requests);
        break;
    case Kind::CursorMove:
        controls.cursorMoved(event.x, event.y, liveInput && !kept);
        break;
    case Kind::CursorJump:
        controls.cursorJumped(event.x, event.y);
        break;
    case Kind::Char:
    case Kind::Scroll:
        break;
    }
}

void App::layOutPanelsBefore(const FrameInput& input, FrameRequests& requests)
{
    answerEditor(requests);
    const PictureSource picture = pictureTarget.source();
    overlay->layOut(settingsInUse, controls.demo(), panelFrame(input, {picture.width, picture.height}, drawnScale));
}

PanelFrame App::panelFrame(const FrameInput& input, WindowSize pictureSize, float scale) const
{
    return {input.frameTime, framesDrawn, input.windowSize, pictureSize, scale, poseOf(eye)};
}

// Every key and the click change the settings and the panels here, and only here.
void App::apply(Action action, FrameRequests& requests)
{
    switch (action) {
    case Action::Quit:
        // Not at once where quitting would lose a text the editor holds.
        requests.quit = !(overlay && escQuits) || overlay->letsQuit(editsAQuitWouldLose());
        break;
    case Action::Wireframe:
        settingsInUse.wireframe = !settingsInUse.wireframe;
        break;
    case Action::Bloom:
        settingsInUse.bloom = !settingsInUse.bloom;
        break;
    case Action::Figures:
        if (overlay)
            overlay->figuresShown = !overlay->figuresShown;
        break;
    case Action::SettingsPanel:
        if (overlay) {
            overlay->settingsShown = !overlay->settingsShown;
            requests.captureCursor = !overlay->cursorFree();
        }
        break;
    case Action::ShaderEditor:
        if (overlay) {
            overlay->editorShown = !overlay->editorShown;
            requests.captureCursor = !overlay->cursorFree();
        }
        break;
    case Action::Reload:
        rebuildAsked = true;
        break;
    case Action::NextView:
        settingsInUse.view = nextFrameView(settingsInUse.view);
        std::fprintf(stderr, "Showing the %s view\n", frameViewName(settingsInUse.view));
        break;
    case Action::Screenshot:
        requests.screenshot = true;
        break;
    case Action::MoveLamp:
        settingsInUse.lampPos = eye.position;
        break;
    case Action::Record:
    case Action::Play:
        break; // the controller's own
    }
}

// Builds again the programs made from a file saved since the last frame, or
// every program on F5; one that fails leaves its old program drawing, and a
// notice on the window until it builds. The editor's own saves build nothing
// here: they were built as they were saved.
void App::rebuildProgramsAskedFor()
{
    // Read every time, so that F5 also takes what the watch saw.
    SavedShaders saved = shaderWatch ? shaderWatch->saved() : SavedShaders{};
    ownSaves.takeOut(saved, world.texts);
    offerOutsideSave(saved);
    if (std::exchange(rebuildAsked, false) || saved.everyFile)
        rebuild({});
    else if (!saved.files.empty())
        rebuild(saved.files);
}

std::string App::rebuild(const std::set<std::string>& files)
{
    const std::string failures = world.rebuildPrograms(files);
    noticeUnbuilt();
    return failures;
}

namespace {

// "a + b did not build: ...", or "a + b, c + d did not build: ..." with the
// words in the plural.
std::string didNotBuild(const std::vector<std::string>& programs, const std::string& single,
                        const std::string& plural)
{
    std::string line;
    for (const std::string& files : programs)
        line += (line.empty() ? "" : ", ") + files;
    return line + " did not build: " + (programs.size() == 1 ? single : plural);
}

} // namespace

void App::noticeUnbuilt()
{
    if (!overlay)
        return;
    std::vector<std::string> lines;
    const std::vector<std::string> none = world.unbuiltPrograms(Scene::Earlier::none);
    if (!none.empty())
        lines.push_back(didNotBuild(none, "nothing draws with it; " + editorKey + " opens it",
                                    "nothing draws with them; " + editorKey + " opens them"));
    const std::vector<std::string> kept = world.unbuiltPrograms(Scene::Earlier::draws);
    if (!kept.empty())
        lines.push_back(didNotBuild(kept, "the one before still draws", "the ones before still draw"));
    overlay->notice = lines.empty() ? "" : lines.size() == 1 ? lines[0] : lines[0] + "\n" + lines[1];
}

// Held near the target time by the time the last frame took, or whole in a
// frame whose step is fixed.
float App::scaleFor(const FrameInput& input)
{
    if (!settingsInUse.renderScale.automatic)
        return settingsInUse.renderScale.fixed;
    return input.fixedStep ? ScaleGovernor::largest
                           : governor.next(input.frameTime, settingsInUse.frameTarget / 1000.0f);
}

// A pass that draws with a program not drawn since it was built is watched
// until the GL has finished it: one that never comes back ends the program
// (watchdog/frame_watch.h).
void App::runPass(FramePass pass, const std::function<void()>& work)
{
    const std::string newPrograms = world.newProgramsIn(pass, settingsInUse);
    if (!newPrograms.empty())
        frameWatch.watch(newPrograms);
    if (hostRunner)
        runFramePass(hostRunner, pass, work);
    else if (overlay)
        runFramePass([this](FramePass timed, const std::function<void()>& w) { overlay->figures.run(timed, w); },
                     pass, work);
    else
        runFramePass(runUntimed, pass, work);
    if (!newPrograms.empty()) {
        frameWatch.waitForGl();
        world.drewIn(pass, settingsInUse);
    }
}

void App::draw(const FrameInput& input, float scale)
{
    // Everything that scales with the picture is drawn at the render scale,
    // the composite and the panels too; presenting the picture stretches it
    // over the window, unless the host does.
    const TargetSize size = scaledTargetSize(input.framebufferSize, scale);
    pictureTarget.fit(size.width, size.height,
                      hostStretchesPicture ? WindowSize{size.width, size.height} : input.framebufferSize);
    world.fitTargets(size, float(std::max(input.framebufferSize.width, 1)) /
                               float(std::max(input.framebufferSize.height, 1)));
    drawnScale = scale;

    // The panels are laid out first, so that what the settings panel
    // changes is drawn in this frame; the figures panel times the passes
    // while it shows.
    const bool panelsShown = overlay && overlay->anyShown(settingsInUse.view);
    if (panelsShown)
        overlay->layOut(settingsInUse, controls.demo(), panelFrame(input, {size.width, size.height}, scale));
    if (overlay)
        overlay->figures.show(overlay->figuresShown);

    world.spinCrates(settingsInUse.spinSpeed, input.frameTime);
    world.prepareView(settingsInUse);

    // The depth of everything as the light sees it, for the shadow test.
    runPass(FramePass::Shadow, [&] { world.renderShadowPass(settingsInUse); });
    // The lit, shadowed, fogged scene into the HDR targets: the image, its
    // bright part and the depth from the eye.
    runPass(FramePass::Scene, [&] { world.renderScenePass(settingsInUse, eye); });
    // The bright part blurred, for bloom or for the bloom view.
    GLuint blurred = 0;
    if (settingsInUse.bloom || viewNeedsBlur(settingsInUse.view)) {
        world.prepareBlur();
        runPass(FramePass::Blur, [&] { blurred = world.blurBrightPart(); });
    }
    // The picture, tone-mapped with the bloom added, or one of the frame's images.
    runPass(FramePass::Composite, [&] { world.showView(settingsInUse, blurred, pictureTarget); });
    // The panels over the finished picture, never part of what the passes draw.
    if (panelsShown)
        runPass(FramePass::Panels, [&] {
            pictureTarget.bindForDrawing();
            overlay->draw();
        });
    if (overlay)
        overlay->figures.finishFrame(input.frameTime);
}

bool App::setBloom(bool on)
{
    return std::exchange(settingsInUse.bloom, on);
}

PassRunner App::setPassRunner(PassRunner runner)
{
    return std::exchange(hostRunner, std::move(runner));
}

PlaybackStart App::playFromStart(const std::string& demoFile)
{
    return controls.playFromStart(demoFile, eye);
}
