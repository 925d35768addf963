#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/picture_target.h"
#include "app/scene.h"
#include "camera/camera.h"
#include "camera/camera_pose.h"
#include "gl/render_size.h"
#include "input/action.h"
#include "input/input_controller.h"
#include "input/input_event.h"
#include "pacing/scale_governor.h"
#include "panels/panels.h"
#include "passes/frame_pass.h"
#include "reload/own_saves.h"
#include "reload/shader_watch.h"
#include "settings/settings.h"
#include "watchdog/frame_watch.h"

// What a frame is given by its host.
struct FrameInput {
    float frameTime = 0.0f;          // seconds since the last frame: the frame's only time step
    std::vector<InputEvent> events;  // what came since the last frame, in order
    WindowSize windowSize;           // the window in its own units, where the cursor's positions lie
    WindowSize framebufferSize;      // the window in pixels: the picture's size
    // A frame of a picture or a video drawn at a fixed step: its time step
    // says nothing of how long it took, and the picture is drawn whole
    // unless the settings fix a smaller render scale.
    bool fixedStep = false;
};

// What a frame asks of its host, which alone talks to the window.
struct FrameRequests {
    bool quit = false;
    bool screenshot = false;                    // save the picture (F12)
    std::optional<bool> captureCursor;          // capture the cursor for the mouse look (true) or free it (false)
    std::optional<std::string> savedRecording;  // a recording ended and was saved to this file
    // The command line of the current view and settings, to copy (the desktop)
    // or to make a link of (the page).
    std::optional<std::string> shareCommandLine;
    // A text to hand the person as a file of this name (the shader editor's
    // "Download", on the page).
    std::optional<std::pair<std::string, std::string>> download; // name, text
};

// What a host offers the frame beyond the scene.
struct AppHost {
    // A person's keys and mouse drive the camera; without them (pictures and
    // videos of the scene, the benchmark) only a recording moves it.
    bool liveInput = false;
    // A person works the panels (figures, settings) over the picture.
    bool panels = false;
    // Rebuild the programs made from a shader file when it is saved.
    bool watchShaders = false;
    // What the settings panel's button that shares the command line says.
    std::string shareLabel = "Copy";
    // Wireframe drawn as the meshes' edge lines, never by the polygon mode:
    // on the desktop, the picture of a browser that has none.
    bool wireframeFromEdgeLines = false;
    // The shader editor offers its text to download (a FrameRequests download).
    bool editorDownloads = false;
    // Esc ends the program: the window's. The page has no end of its own.
    bool escQuits = true;
    // The key that shows the shader editor, as a notice names it.
    std::string editorKey = "F7";
    // The host sizes the window's drawing buffer to the picture and
    // stretches it over the window itself (the page's canvas, which the
    // browser stretches over its box for nothing): the picture is shown
    // pixel for pixel.
    bool stretchesPicture = false;
};

// Everything a frame reads and changes, and the one frame function that every
// host calls once a frame: the window's loop, the fixed-step runs that write
// pictures and videos, the benchmark and the web page. Each value has one
// owner here: the settings (the panel's values and switches, the view) and
// the camera are the app's own. Between frames a host reads what it shows; it changes nothing
// but through the operations below.
class App {
public:
    // Makes the scene (shaders/ and models/ in `dataDir`) after the
    // controller, which the host made first; the camera starts at `camera`,
    // or in its default pose.
    App(const std::string& dataDir, const Settings& settings, InputController controller, const AppHost& host,
        const std::optional<CameraPose>& camera = std::nullopt);
    // Releases what lives in the GL context: call while it exists.
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // One frame: the events, the camera and the keys, the programs asked
    // for, then the passes into the picture. The host shows the picture
    // (app/frame_presentation.h) or reads it back.
    FrameRequests frame(const FrameInput& input);
    // The app ends, as the program ends however it ends (or the page makes
    // it anew): nothing a person made is lost, a recording under way is
    // saved as R saves it. What the host is asked for then, as after a frame.
    FrameRequests end();

    const PictureTarget& picture() const { return pictureTarget; }
    // The frames drawn so far: the number of the one just drawn.
    int frameNumber() const { return framesDrawn; }
    // The render scale the last frame was drawn at.
    float scaleInUse() const { return drawnScale; }
    const Settings& settings() const { return settingsInUse; }
    const Camera& camera() const { return eye; }
    const InputController& controller() const { return controls; }
    const Scene& scene() const { return world; }
    // Null for a host that shows none.
    const Panels* panels() const { return overlay.get(); }

    // What the benchmark asks for its runs. Each gives back what it
    // replaced, so that a run leaves the app as it found it.
    bool setBloom(bool on);
    // Runs each pass of the frame through `runner` (a timer, or cheaper
    // passes in their place), inside the pass's debug group.
    PassRunner setPassRunner(PassRunner runner);
    // Plays the recording in `demoFile` from its start, the camera in its
    // first view.
    PlaybackStart playFromStart(const std::string& demoFile);

private:
    void offerToControls(const InputEvent& event, bool kept, FrameRequests& requests);
    // The panels laid out in a frame of their own, drawn by none, before an
    // event that waits for it; the editor's asks are answered first, as
    // before every layout.
    void layOutPanelsBefore(const FrameInput& input, FrameRequests& requests);
    PanelFrame panelFrame(const FrameInput& input, WindowSize pictureSize, float scale) const;
    void apply(Action action, FrameRequests& requests);
    void rebuildProgramsAskedFor();
    // Builds the programs made from `files` (all for none) again, and keeps
    // the notice of those that did not build; gives their logs.
    std::string rebuild(const std::set<std::string>& files);
    // The notice of the programs that did not build.
    void noticeUnbuilt();
    // What the shader editor asked since it was last answered: in a layout,
    // or by Ctrl+Enter (app_editor.cpp).
    void answerEditor(FrameRequests& requests);
    // The build of the editor's file `name` to the editor: its messages, and
    // what draws now.
    void tellBuilt(const std::string& name, const std::string& failures);
    // Writes the text the editor saved, once the frame drawn with it has
    // come back from the GL (app_editor.cpp).
    void writeDrawnSave();
    // The files whose text in the editor is not the file's own and would be
    // lost on quitting: not applied, or applied but its Save failed.
    std::vector<std::string> editsAQuitWouldLose() const;
    // Offers the editor's open file for reloading when someone else saved it.
    void offerOutsideSave(const SavedShaders& saved);
    float scaleFor(const FrameInput& input);
    void draw(const FrameInput& input, float scale);
    void runPass(FramePass pass, const std::function<void()>& work);

    Settings settingsInUse;
    Camera eye;
    InputController controls;
    Scene world;
    PictureTarget pictureTarget;
    std::unique_ptr<Panels> overlay;          // the panels; null: this host shows none
    std::unique_ptr<ShaderWatch> shaderWatch; // null: programs are rebuilt on F5 only
    OwnSaves ownSaves;                        // the editor's saves, which the watch reports too
    // The editor's saved text (file name, text), built and drawing in this
    // frame, written once the frame has come back.
    std::optional<std::pair<std::string, std::string>> saveWhenDrawn;
    std::set<std::string> failedSaves; // files whose last Save wrote nothing
    std::string editorKey;
    // Ends the program when a pass drawn with a program just built does not
    // come back from the GL.
    FrameWatch frameWatch;
    PassRunner hostRunner;                    // the benchmark's; none: the figures panel's
    bool liveInput;
    bool hostStretchesPicture;
    bool escQuits;
    bool rebuildAsked = false;
    int framesDrawn = 0;
    ScaleGovernor governor; // the scale while the settings ask for an automatic one
    float drawnScale = 1.0f;
};
