/*
 * Stands in for the frame's passes with little more than the GL calls that fill the same targets.
 * run() picks one pass: the shadow and scene floors draw the models, the blur and composite floors
 * copy textures over a quad. The scene floor fills the HDR textures that both copies read, so it
 * has to run before them in a frame. Check loaded() before the first run(), and keep the app alive
 * as long as this object, which holds references into it.
 */
#include "floor_passes.h"

#include "startup/data_dir.h"

namespace {

Shader benchProgram(const std::string& dataDir, const std::string& vertexFile, const std::string& fragmentFile)
{
    return Shader(dataFile(dataDir, "bench/shaders/" + vertexFile), dataFile(dataDir, "bench/shaders/" + fragmentFile));
}

} // namespace

// Members are set in the order of their declaration, so app is ready when scene and picture are
// taken from it.
FloorPasses::FloorPasses(const App& app_, const std::string& dataDir)
    : app(app_),
      scene(app.scene()),
      picture(app.picture()),
      depthProgram(benchProgram(dataDir, "depth.vert", "empty.frag")),
      constantProgram(benchProgram(dataDir, "constant.vert", "constant.frag")),
      copyProgram(benchProgram(dataDir, "copy.vert", "copy.frag"))
{
    // Id 0 names no program, and labelling it would raise a GL error. The length -1 below means
    // that the label ends at its null character.
    if (!loaded())
        return;
    glObjectLabel(GL_PROGRAM, depthProgram.programId, -1, "floor depth");
    glObjectLabel(GL_PROGRAM, constantProgram.programId, -1, "floor constant");
    glObjectLabel(GL_PROGRAM, copyProgram.programId, -1, "floor copy");
}

bool FloorPasses::loaded() const
{
    return depthProgram.programId != 0 && constantProgram.programId != 0 && copyProgram.programId != 0;
}

void FloorPasses::run(FramePass pass)
{
    switch (pass) {
    case FramePass::Shadow:
        shadow();
        break;
    case FramePass::Scene:
        scenePass();
        break;
    case FramePass::Blur:
        blur();
        break;
    case FramePass::Composite:
        composite();
        break;
    case FramePass::Panels:
        break; // the benchmark shows no panel
    }
}

// Draws into whatever target is bound, so the caller sets up the target and the program first.
void FloorPasses::drawEveryModel(const Shader& shader)
{
    for (Model* crate : scene.models.spinningCrates)
        crate->draw(shader);
    for (Model* crate : scene.models.staticCrates)
        crate->draw(shader);
    scene.models.chairModel->draw(shader);
    scene.models.floorModel->draw(shader);
}

void FloorPasses::shadow()
{
    // The program's own target set-up: same map, viewport, clear and culling.
    scene.shadowMap.beginShadowPass(depthProgram);
    drawEveryModel(depthProgram);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FloorPasses::scenePass()
{
    glBindFramebuffer(GL_FRAMEBUFFER, scene.hdr.hdrFramebuffer);
    // The shadow pass sets a viewport and culling of its own, so both are set anew here.
    glViewport(0, 0, scene.targetSize.width, scene.targetSize.height);
    glCullFace(GL_BACK);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    constantProgram.activate();
    constantProgram.setUniformMat4("projection", scene.projection);
    constantProgram.setUniformMat4("view", app.camera().viewMatrix());
    drawEveryModel(constantProgram);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FloorPasses::blur()
{
    copyProgram.activate();
    copyProgram.setUniformInt("source", 0);
    glActiveTexture(GL_TEXTURE0);
    // The same chain as the blur: the bloom source into target 1, then back
    // and forth, ending in target 0.
    GLuint source = scene.hdr.hdrColorTextures[1];
    int target = 1;
    // Pass 0 writes target 1, pass 1 reads texture 1 and writes target 0, pass 2 reads texture 0
    // and writes target 1. An even bloomPassCount is what makes the chain end in target 0.
    for (int pass = 0; pass < bloomPassCount; ++pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, scene.bloom.pingPongFramebuffers[target]);
        glBindTexture(GL_TEXTURE_2D, source);
        scene.screenQuad->draw();
        // Taken before target flips, so the next pass reads what this one wrote and never the
        // texture it draws into.
        source = scene.bloom.pingPongTextures[target];
        target = 1 - target;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads only the first HDR texture, so what the blur floor left in the bloom targets does not
// reach the picture.
void FloorPasses::composite()
{
    picture.bindForDrawing();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    copyProgram.activate();
    copyProgram.setUniformInt("source", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.hdr.hdrColorTextures[0]);
    picture.quad().draw();
}
