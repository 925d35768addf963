#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "app/hdr_framebuffer.h"
#include "app/picture_target.h"
#include "assets/model.h"
#include "camera/camera.h"
#include "assets/shader.h"
#include "effects/bloom.h"
#include "effects/screen_quad.h"
#include "effects/shadow_map.h"
#include "gl/render_size.h"
#include "passes/frame_pass.h"
#include "passes/frame_view.h"
#include "reload/shader_texts.h"
#include "settings/settings.h"

// The fifteen crates, the chair and the floor, placed in the world.
struct SceneModels {
    // Imports every model from models/ in `dataDir` and prints when all are in.
    explicit SceneModels(const std::string& dataDir);
    SceneModels(const SceneModels&) = delete;
    SceneModels& operator=(const SceneModels&) = delete;
    void deleteAll(); // while the GL context still exists

    // Draws the model inside a debug group named for it.
    void drawNamed(Model* model, const Shader& shader, DrawnAs drawnAs = DrawnAs::Triangles) const;

    std::vector<Model*> spinningCrates;
    std::vector<Model*> staticCrates;
    Model* chairModel = nullptr;
    Model* floorModel = nullptr;
    // What graphics debuggers call each model: "crate 1" to "crate 15" in the
    // order they were placed (the spinning ones marked), "chair", "floor".
    std::unordered_map<const Model*, std::string> names;
};

// The clear colour, which the fog also fades to, so distance melts into the background.
constexpr glm::vec3 backgroundColor(0.4f, 0.4f, 0.4f);

// Everything the frame loop draws with, built once in this member order.
struct Scene {
    // Reads shaders/ and models/ in `dataDir` ("" for the working directory).
    // Each program is built as a rebuild builds it: one that does not build
    // prints its log, and nothing draws with it.
    explicit Scene(const std::string& dataDir = "");
    ~Scene() = default; // the models go first, see SceneModels
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Builds again each program made from one of `files` (names of files in
    // shaders/), every program when `files` is empty, from the texts of
    // `texts`. A program that builds takes the old one's place, its fixed
    // uniforms set again; one that does not leaves the old one drawing (or
    // none, where none ever built), and its log on standard error. Gives the
    // logs of those that did not build.
    std::string rebuildPrograms(const std::set<std::string>& files);
    // The names of the files in shaders/ the programs are made from.
    static std::vector<std::string> shaderFileNames();
    // The programs that did not build at their last build, at start-up or
    // again, by their files ("texture.vert + texture.frag"), joined by ", ";
    // empty when all did.
    std::string unbuiltPrograms() const;
    // Of those, the ones whose program before still draws in their place,
    // or the ones that never built, with which nothing draws.
    enum class Earlier { draws, none };
    std::vector<std::string> unbuiltPrograms(Earlier earlier) const;
    // How the programs made from `file` (a name in shaders/) fared at their
    // last build: all built; or one did not, and each of those has its
    // program before drawing in its place; or one of those has none, and
    // nothing draws with it.
    enum class FileBuild { built, earlierDraws, nothingDraws };
    FileBuild buildOf(const std::string& file) const;

    // The programs that `pass` draws with the settings as they stand, among
    // those built (at start-up or again) that have not drawn since, by their
    // files as the logs name them ("shaders/texture.vert +
    // shaders/texture.frag", joined by ", "); empty when none.
    std::string newProgramsIn(FramePass pass, const Settings& settings) const;
    // The pass's draws came back from the GL: its programs have drawn.
    void drewIn(FramePass pass, const Settings& settings);

    // The frame's passes, each drawn with the settings as they stand; the
    // frame (app/app.h) runs them in order.
    // Sizes the HDR targets `size`, and the projection for a window of
    // `aspect` (width over height) that they are stretched over.
    void fitTargets(TargetSize size, float aspect);
    void spinCrates(float spinSpeed, float frameTime);
    // Before the passes: the depth views' program, built the first time one
    // shows, so a run that shows none starts as it always did.
    void prepareView(const Settings& settings);
    void renderShadowPass(const Settings& settings);
    void renderScenePass(const Settings& settings, const Camera& camera) const;
    // Makes the bloom's targets the size of the HDR ones before the blur:
    // the first time, a run without bloom never needs their 20 MB, nor the
    // tenth of a second llvmpipe takes to clear them.
    void prepareBlur();
    // The bright part blurred; the texture that holds it.
    GLuint blurBrightPart() const;
    // The view the settings ask for onto the picture: the picture itself
    // (tone-mapped, with `blurredBright` added when bloom is on) or one of
    // the frame's images. `blurredBright` is 0 when the blur did not run.
    void showView(const Settings& settings, GLuint blurredBright, const PictureTarget& picture);

    std::string dataDir;
    // What the programs are built from again: the files of shaders/, or texts
    // applied in their place.
    ShaderTexts texts;
    Shader baseShader;
    Shader textureShader;
    Shader bloomShader;
    Shader parallaxShader;
    Shader depthShader;
    // The depth views' grey (see prepareView).
    std::optional<Shader> depthViewShader;
    SceneModels models;
    HdrFramebuffer hdr;
    std::unique_ptr<ScreenQuad> screenQuad;
    Bloom bloom;
    ShadowMap shadowMap;
    glm::mat4 projection; // for the HDR targets' shape
    TargetSize targetSize; // of the HDR targets
    // Wireframe drawn as each mesh's edge lines even where the context has a
    // polygon mode, as where it has none (a browser without WEBGL_polygon_mode).
    bool wireframeFromEdgeLines = false;
private:
    // Tone-maps an HDR image, with the blurred bright part added when bloom
    // is on, drawn with `quad`.
    void composite(GLuint sceneImage, GLuint bloomTexture, bool bloomEnabled, const Settings& settings,
                   const ScreenQuad& quad) const;
    // A depth image as grey, `scale` times the stored value.
    void showDepth(GLuint depthImage, float scale, const ScreenQuad& quad) const;
    void setFixedUniforms();
    // A program's first build: among the unbuilt, or among those that have
    // not drawn yet. Programs are known by their place in scene.cpp's table
    // of the programs and their files.
    void noteFirstBuild(const Shader& shader, size_t program);
    std::vector<const Shader*> programsOf(FramePass pass, const Settings& settings) const;
    // The programs that failed their last build.
    std::map<const Shader*, size_t> unbuilt;
    // The programs built that have not drawn since.
    std::map<const Shader*, size_t> notYetDrawn;
};
