#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "app/scene.h"
#include "app/window.h"
#include "camera/camera.h"
#include "input/scene_light.h"

namespace {

// Keeps the fog band at least this deep: the shaders' smoothstep has no
// meaning for an end at or before its start.
constexpr float thinnestFog = 0.001f;

void setViewUniforms(const Shader& shader, const glm::mat4& projection, const glm::mat4& view)
{
    shader.setUniformMat4("projection", projection);
    shader.setUniformMat4("view", view);
}

// The camera's planes and the fog band, measured from the eye.
void setDepthAndFogUniforms(const Shader& shader, const Settings& settings)
{
    shader.setUniformFloat("nearPlane", cameraNearPlane);
    shader.setUniformFloat("farPlane", cameraFarPlane);
    shader.setUniformFloat("fogStart", settings.fogStart);
    shader.setUniformFloat("fogEnd", std::max(settings.fogEnd, settings.fogStart + thinnestFog));
    shader.setUniformVec3("fogColor", backgroundColor);
    shader.setUniformVec3("viewPos", camera.position);
}

void setLightUniforms(const Shader& shader, glm::vec3 lightPos, const glm::mat4& shadowMapLight)
{
    shader.setUniformVec3("lightPos", lightPos);
    shader.setUniformMat4("shadowMapLight", shadowMapLight);
}

void drawAll(const SceneModels& models, const std::vector<Model*>& list, const Shader& shader)
{
    for (Model* model : list)
        models.drawNamed(model, shader);
}

} // namespace

void Scene::renderFrame(float frameTime, bool bloomEnabled)
{
    spinCrates(frameTime);
    runFramePass(runPass, FramePass::Shadow, [&] { renderShadowPass(); });
    runFramePass(runPass, FramePass::Scene, [&] { renderScenePass(); });
    // Without bloom the scene image stands in for the bloom image; it is not
    // read. The bloom view shows the blur with bloom off too.
    const GLuint* targets = hdr.hdrColorTextures;
    GLuint bloomTexture = targets[0];
    if (bloomEnabled || frameView == FrameView::Bloom)
        runFramePass(runPass, FramePass::Blur, [&] {
            makeBloomTargets();
            bloomTexture = bloom.blur(targets[1]);
        });
    runFramePass(runPass, FramePass::Composite, [&] {
        switch (frameView) {
        case FrameView::Picture:
            composite(targets[0], bloomTexture, bloomEnabled);
            break;
        // The HDR images through the picture's own tone mapping, so that
        // they compare with it.
        case FrameView::Scene:
            composite(targets[0], bloomTexture, false);
            break;
        case FrameView::Bright:
            composite(targets[1], bloomTexture, false);
            break;
        case FrameView::Bloom:
            composite(bloomTexture, bloomTexture, false);
            break;
        // Eye depth is stored over the far plane: white from 20 units on,
        // the background (cleared to 0.4) white too.
        case FrameView::Depth:
            showDepth(targets[2], cameraFarPlane / 20.0f);
            break;
        // The light's orthographic depth, 0 to 1 between its planes.
        case FrameView::Shadow:
            showDepth(shadowMap.depthTexture, 1.0f);
            break;
        }
    });
}

// About each crate's own vertical axis, accumulated.
void Scene::spinCrates(float frameTime)
{
    for (Model* crate : models.spinningCrates)
        crate->rotate(settings.spinSpeed, glm::vec3(0.0f, 1.0f, 0.0f), frameTime);
}

// Depth of everything as the light sees it, for the scene pass's shadow test.
void Scene::renderShadowPass()
{
    if (settings.sunPos != shadowMap.lightPosition)
        shadowMap.aimFrom(settings.sunPos);
    shadowMap.beginShadowPass(depthShader);
    drawAll(models, models.spinningCrates, depthShader);
    drawAll(models, models.staticCrates, depthShader);
    models.drawNamed(models.chairModel, depthShader);
    models.drawNamed(models.floorModel, depthShader);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The lit, shadowed, fogged scene into the HDR targets: the image, its bright
// part for the bloom, and the depth from the eye, which the depth view shows.
void Scene::renderScenePass()
{
    glBindFramebuffer(GL_FRAMEBUFFER, hdr.hdrFramebuffer);
    glViewport(0, 0, windowWidth, windowHeight);
    glCullFace(GL_BACK); // the shadow pass left front-face culling on
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const glm::mat4 view = camera.viewMatrix();

    // Crates and chair, lit by the shadow-casting light.
    baseShader.activate();
    setViewUniforms(baseShader, projection, view);
    setDepthAndFogUniforms(baseShader, settings);
    setLightUniforms(baseShader, shadowMap.lightPosition, shadowMap.lightSpaceMatrix);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture);
    drawAll(models, models.spinningCrates, baseShader);
    drawAll(models, models.staticCrates, baseShader);
    models.drawNamed(models.chairModel, baseShader);

    // The parallax floor, lit by the light the user moves with a click.
    parallaxShader.activate();
    setViewUniforms(parallaxShader, projection, view);
    parallaxShader.setUniformFloat("parallaxStr", settings.parallaxStr);
    setDepthAndFogUniforms(parallaxShader, settings);
    setLightUniforms(parallaxShader, sceneLightPos, shadowMap.lightSpaceMatrix);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture);
    models.drawNamed(models.floorModel, parallaxShader);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Tone-maps the HDR image onto the window, with the blurred bright part added
// when bloom is on. The 1280 x 960 image is stretched over the window's whole
// framebuffer, whatever its size and pixel density.
void Scene::composite(GLuint sceneImage, GLuint bloomTexture, bool bloomEnabled)
{
    glViewport(0, 0, windowFramebufferSize.width, windowFramebufferSize.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    textureShader.activate();
    textureShader.setUniformBool("bloomEnabled", bloomEnabled);
    textureShader.setUniformFloat("exposure", settings.exposure);
    textureShader.setUniformFloat("bloomStrength", settings.bloomStrength);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneImage);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloomTexture);
    screenQuad->draw();
}

// Stretched over the window's framebuffer like the picture.
void Scene::showDepth(GLuint depthImage, float scale)
{
    glViewport(0, 0, windowFramebufferSize.width, windowFramebufferSize.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Shader& program = depthViewProgram();
    program.activate();
    program.setUniformFloat("scale", scale);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depthImage);
    screenQuad->draw();
}
