#include "app/scene.h"

#include <cstdio>
#include <iostream>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/model_library.h"
#include "camera/camera.h"
#include "gl/debug_group.h"
#include "reload/program_build.h"
#include "startup/data_dir.h"

namespace {

// The shadow-casting light: an orthographic view down on the origin from above,
// a little towards the camera.
const glm::vec3 shadowLightPosition(0.0f, 3.0f, 1.0f);
const glm::vec3 shadowLightTarget(0.0f, 0.0f, 0.0f);
const float shadowNearPlane = 1.0f;
const float shadowFarPlane = 7.5f;

const glm::vec3 lightColor(0.5f, 0.3f, 0.5f);

// Three rows of five crates; odd ones in each row spin. The turn of 180 i is in
// radians on purpose: it leaves the crates at differing headings.
void addCrateRow(SceneModels& models, ModelLibrary& library, const std::string& cratePath,
                 glm::vec3 (*positionOf)(float))
{
    for (int i = 0; i < 5; ++i) {
        Model* crate = library.place(cratePath).release();
        crate->translate(positionOf(float(i)), 1.0f);
        crate->scale(glm::vec3(0.5f), 1.0f);
        crate->rotate(180.0f * float(i), glm::vec3(0.0f, 1.0f, 0.0f), 1.0f);
        const bool spinning = i % 2 == 1;
        (spinning ? models.spinningCrates : models.staticCrates).push_back(crate);
        const size_t number = models.names.size() + 1;
        models.names[crate] = "crate " + std::to_string(number) + (spinning ? " (spinning)" : "");
    }
}

// Each program of the scene and the files in shaders/ it is made from, in
// the order the scene makes them; `shaderOf` gives null for a program not
// made yet.
struct ProgramFiles {
    Shader* (*shaderOf)(Scene& scene);
    const char* vertexFile;
    const char* fragmentFile;
};

const ProgramFiles programFiles[] = {
    {[](Scene& scene) { return &scene.baseShader; }, "base.vert", "baseNew.frag"},
    {[](Scene& scene) { return &scene.textureShader; }, "texture.vert", "texture.frag"},
    {[](Scene& scene) { return &scene.bloomShader; }, "bloom.vs", "bloom.fs"},
    {[](Scene& scene) { return &scene.parallaxShader; }, "parallax.vert", "parallax.frag"},
    {[](Scene& scene) { return &scene.depthShader; }, "depthMap.vert", "depthMap.frag"},
    {[](Scene& scene) { return scene.depthViewShader ? &*scene.depthViewShader : nullptr; }, "texture.vert",
     "depthView.frag"},
};
constexpr size_t depthViewProgramIndex = 5;

// The files of a program as its log names them: "shaders/texture.vert + shaders/texture.frag".
std::string pathsOf(const ShaderTexts& texts, const ProgramFiles& files)
{
    return texts.path(files.vertexFile) + " + " + texts.path(files.fragmentFile);
}

std::string namesOf(const ProgramFiles& files)
{
    return std::string(files.vertexFile) + " + " + files.fragmentFile;
}

// A program's first build, checked as every later one is: one that does not
// build prints its log and is none, and nothing draws with it.
Shader firstBuild(const ShaderTexts& texts, const ProgramFiles& files)
{
    std::cout << "Loading shaders" << std::endl;
    std::string log;
    const GLuint built = buildCheckedProgram(texts.stage(files.vertexFile), texts.stage(files.fragmentFile), log);
    if (built == 0)
        std::fprintf(stderr, "%sNothing draws with %s\n", log.c_str(), pathsOf(texts, files).c_str());
    return Shader(built);
}

// The scene's set-up begins with its line, before the first program is made.
const std::string& announceSetUp(const std::string& dataDir)
{
    std::cout << "Start loading shader" << std::endl;
    return dataDir;
}

} // namespace

SceneModels::SceneModels(const std::string& dataDir)
{
    // The crate file is imported once; its fifteen crates share its meshes and texture.
    ModelLibrary library;
    const std::string cratePath = dataFile(dataDir, "models/Crate_ByQuarnel/Crate/Crate1.obj");
    addCrateRow(*this, library, cratePath,
                [](float i) { return glm::vec3(i + 1.0f, 0.5f * i - 1.5f, -3.0f - i); });
    addCrateRow(*this, library, cratePath,
                [](float i) { return glm::vec3(1.5f * i - 1.5f, 2.0f * i + 1.0f, -5.0f - 1.5f * i); });
    addCrateRow(*this, library, cratePath,
                [](float i) { return glm::vec3(-3.5f - 1.5f * i, i, -3.0f - 0.5f * i); });

    chairModel = library.place(dataFile(dataDir, "models/chair/chair.obj")).release();
    chairModel->translate(glm::vec3(-1.0f, 1.0f, -3.0f), 1.0f);
    chairModel->scale(glm::vec3(0.05f), 1.0f);

    // Scaled first, so the lift of -0.135 becomes 2.025 units down in the world.
    floorModel = library.place(dataFile(dataDir, "models/floor/floor.obj")).release();
    floorModel->scale(glm::vec3(15.0f), 1.0f);
    floorModel->translate(glm::vec3(0.0f, -0.135f, 0.0f), 1.0f);
    names[chairModel] = "chair";
    names[floorModel] = "floor";

    std::cout << "Model loaded, entering rendering loop" << std::endl;
}

void SceneModels::drawNamed(Model* model, const Shader& shader, DrawnAs drawnAs) const
{
    const auto name = names.find(model);
    const DebugGroup group(name == names.end() ? "model" : name->second);
    model->draw(shader, drawnAs);
}

void SceneModels::deleteAll()
{
    for (Model* crate : spinningCrates)
        delete crate;
    for (Model* crate : staticCrates)
        delete crate;
    delete floorModel;
    delete chairModel;
    names.clear();
    spinningCrates.clear();
    staticCrates.clear();
    floorModel = nullptr;
    chairModel = nullptr;
}

Scene::Scene(const std::string& dataDir_)
    : dataDir(announceSetUp(dataDir_)),
      texts(dataFile(dataDir, "shaders")),
      baseShader(firstBuild(texts, programFiles[0])),
      textureShader(firstBuild(texts, programFiles[1])),
      bloomShader(firstBuild(texts, programFiles[2])),
      parallaxShader(firstBuild(texts, programFiles[3])),
      depthShader(firstBuild(texts, programFiles[4])),
      models(dataDir),
      hdr(createHdrFramebuffer()),
      screenQuad(std::make_unique<ScreenQuad>()),
      bloom(screenQuad.get()),
      shadowMap(shadowLightPosition, shadowLightTarget, shadowNearPlane, shadowFarPlane),
      projection(cameraProjection(float(windowWidth) / float(windowHeight)))
{
    for (size_t program = 0; program < std::size(programFiles); ++program)
        if (const Shader* made = programFiles[program].shaderOf(*this))
            noteFirstBuild(*made, program);
    setFixedUniforms();
    glClearColor(backgroundColor.r, backgroundColor.g, backgroundColor.b, 1.0f);
}

void Scene::noteFirstBuild(const Shader& shader, size_t program)
{
    if (shader.programId == 0)
        unbuilt[&shader] = program;
    else
        notYetDrawn[&shader] = program;
}

// Uniforms set once, when a program is made (one that never built has none
// to set). The shadow map sits on unit 1 for the base program but on unit 3
// for the floor, whose own textures take 0 to 2.
void Scene::setFixedUniforms()
{
    if (baseShader.programId != 0) {
        baseShader.activate();
        baseShader.setUniformVec3("lightColor", lightColor);
        baseShader.setUniformInt("texture_diffuse1", 0);
        baseShader.setUniformInt("shadowMap1", 1);
    }
    if (parallaxShader.programId != 0) {
        parallaxShader.activate();
        parallaxShader.setUniformVec3("lightColor", lightColor);
        parallaxShader.setUniformInt("shadowMap1", 3);
    }
    if (textureShader.programId != 0) {
        textureShader.activate();
        textureShader.setUniformInt("scene", 0);
        textureShader.setUniformInt("bloomTexture", 1);
    }
    if (depthViewShader && depthViewShader->programId != 0) {
        depthViewShader->activate();
        depthViewShader->setUniformInt("image", 0);
    }
}

void Scene::prepareView(const Settings& settings)
{
    if (depthViewShader || !frameViewInfo(settings.view).grey)
        return;
    depthViewShader.emplace(firstBuild(texts, programFiles[depthViewProgramIndex]));
    noteFirstBuild(*depthViewShader, depthViewProgramIndex);
    setFixedUniforms();
}

std::string Scene::rebuildPrograms(const std::set<std::string>& files)
{
    std::string failures;
    bool rebuilt = false;
    for (const ProgramFiles& program : programFiles) {
        if (!files.empty() && files.count(program.vertexFile) == 0 && files.count(program.fragmentFile) == 0)
            continue;
        Shader* made = program.shaderOf(*this);
        if (made == nullptr)
            continue;
        Shader& shader = *made;
        const StageText vertex = texts.stage(program.vertexFile);
        const StageText fragment = texts.stage(program.fragmentFile);
        std::string log;
        const GLuint built = buildCheckedProgram(vertex, fragment, log);
        if (built == 0) {
            std::fprintf(stderr, "%s%s %s\n", log.c_str(),
                         shader.programId != 0 ? "Kept the running program of" : "Nothing draws with",
                         pathsOf(texts, program).c_str());
            unbuilt[&shader] = size_t(&program - programFiles);
            failures += log;
            continue;
        }
        glDeleteProgram(shader.programId);
        shader.programId = built;
        unbuilt.erase(&shader);
        notYetDrawn[&shader] = size_t(&program - programFiles);
        rebuilt = true;
        std::fprintf(stderr, "Rebuilt %s + %s\n", vertex.path.c_str(), fragment.path.c_str());
    }
    if (rebuilt)
        setFixedUniforms();
    return failures;
}

std::vector<std::string> Scene::shaderFileNames()
{
    std::set<std::string> names;
    for (const ProgramFiles& program : programFiles) {
        names.insert(program.vertexFile);
        names.insert(program.fragmentFile);
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> Scene::unbuiltPrograms(Earlier earlier) const
{
    std::vector<std::string> files;
    for (const auto& [shader, program] : unbuilt)
        if ((shader->programId != 0) == (earlier == Earlier::draws))
            files.push_back(namesOf(programFiles[program]));
    return files;
}

std::string Scene::unbuiltPrograms() const
{
    std::string files;
    for (const auto& [shader, program] : unbuilt)
        files += (files.empty() ? "" : ", ") + namesOf(programFiles[program]);
    return files;
}

Scene::FileBuild Scene::buildOf(const std::string& file) const
{
    FileBuild build = FileBuild::built;
    for (const auto& [shader, program] : unbuilt) {
        if (programFiles[program].vertexFile != file && programFiles[program].fragmentFile != file)
            continue;
        if (shader->programId == 0)
            return FileBuild::nothingDraws;
        build = FileBuild::earlierDraws;
    }
    return build;
}

// As the passes of scene_passes.cpp draw: the blur only runs when it is
// needed, and the composite shows the picture or a grey depth view.
std::vector<const Shader*> Scene::programsOf(FramePass pass, const Settings& settings) const
{
    switch (pass) {
    case FramePass::Shadow: return {&depthShader};
    case FramePass::Scene: return {&baseShader, &parallaxShader};
    case FramePass::Blur: return {&bloomShader};
    case FramePass::Composite:
        if (!frameViewInfo(settings.view).grey)
            return {&textureShader};
        if (depthViewShader)
            return {&*depthViewShader};
        return {};
    case FramePass::Panels: return {};
    }
    return {};
}

std::string Scene::newProgramsIn(FramePass pass, const Settings& settings) const
{
    std::string files;
    for (const Shader* shader : programsOf(pass, settings)) {
        const auto found = notYetDrawn.find(shader);
        if (found != notYetDrawn.end())
            files += (files.empty() ? "" : ", ") + pathsOf(texts, programFiles[found->second]);
    }
    return files;
}

void Scene::drewIn(FramePass pass, const Settings& settings)
{
    for (const Shader* shader : programsOf(pass, settings))
        notYetDrawn.erase(shader);
}
