#include <glm/gtc/matrix_transform.hpp>

#include "app/scene.h"
#include "app/scene_light.h"
#include "app/window.h"
#include "camera/camera.h"

namespace {

// Camera planes and fog band shared by both scene programs.
const float nearPlane = 0.1f;
const float farPlane = 100.0f;
const float fogStart = 5.8f;
const float fogEnd = 15.5f;
const glm::vec3 fogColor(0.4f, 0.4f, 0.4f); // the clear colour, so fog melts into the background
const float parallaxStrength = 0.03125f;

void drawAll(const std::vector<Model*>& models, const Shader& shader)
{
    for (Model* model : models)
        model->draw(shader);
}

} // namespace

void Scene::renderFrame(float frameTime, bool bloomEnabled)
{
    spinCrates(frameTime);
    runPass(FramePass::Shadow, [&] { renderShadowPass(); });
    runPass(FramePass::Scene, [&] { renderScenePass(); });
    // Without bloom the scene image stands in for the bloom image; it is not read.
    GLuint bloomTexture = hdr.hdrColorTextures[0];
    if (bloomEnabled)
        runPass(FramePass::Blur, [&] { bloomTexture = bloom.blur(hdr.hdrColorTextures[1]); });
    runPass(FramePass::Composite, [&] { composite(bloomTexture, bloomEnabled); });
}

// Two radians a second about each crate's own vertical axis, accumulated.
void Scene::spinCrates(float frameTime)
{
    for (Model* crate : models.spinningCrates)
        crate->rotate(2.0f, glm::vec3(0.0f, 1.0f, 0.0f), frameTime);
}

// Depth of everything as the light sees it, for the scene pass's shadow test.
void Scene::renderShadowPass()
{
    shadowMap.beginShadowPass(depthShader);
    drawAll(models.spinningCrates, depthShader);
    drawAll(models.staticCrates, depthShader);
    models.chairModel->draw(depthShader);
    models.floorModel->draw(depthShader);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The lit, shadowed, fogged scene into the HDR targets: the image, its bright
// part for the bloom, and a third target nothing reads.
void Scene::renderScenePass()
{
    glBindFramebuffer(GL_FRAMEBUFFER, hdr.hdrFramebuffer);
    glViewport(0, 0, windowWidth, windowHeight);
    glCullFace(GL_BACK); // the shadow pass left front-face culling on
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const glm::mat4 view = camera.viewMatrix();

    // Crates and chair, lit by the shadow-casting light.
    baseShader.activate();
    baseShader.setUniformMat4("projection", projection);
    baseShader.setUniformMat4("view", view);
    baseShader.setUniformFloat("nearPlane", nearPlane);
    baseShader.setUniformFloat("farPlane", farPlane);
    baseShader.setUniformFloat("fogStart", fogStart);
    baseShader.setUniformFloat("fogEnd", fogEnd);
    baseShader.setUniformVec3("fogColor", fogColor);
    baseShader.setUniformVec3("viewPos", camera.position);
    baseShader.setUniformVec3("lightPos", shadowMap.lightPosition);
    baseShader.setUniformMat4("shadowMapLight", shadowMap.lightSpaceMatrix);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture);
    drawAll(models.spinningCrates, baseShader);
    drawAll(models.staticCrates, baseShader);
    models.chairModel->draw(baseShader);

    // The parallax floor, lit by the light the user moves with a click.
    parallaxShader.activate();
    parallaxShader.setUniformMat4("projection", projection);
    parallaxShader.setUniformMat4("view", view);
    parallaxShader.setUniformFloat("parallaxStr", parallaxStrength);
    parallaxShader.setUniformFloat("nearPlane", nearPlane);
    parallaxShader.setUniformFloat("farPlane", farPlane);
    parallaxShader.setUniformFloat("fogStart", fogStart);
    parallaxShader.setUniformFloat("fogEnd", fogEnd);
    parallaxShader.setUniformVec3("fogColor", fogColor);
    parallaxShader.setUniformVec3("viewPos", camera.position);
    parallaxShader.setUniformVec3("lightPos", sceneLightPos);
    parallaxShader.setUniformMat4("shadowMapLight", shadowMap.lightSpaceMatrix);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture);
    models.floorModel->draw(parallaxShader);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Tone-maps the HDR image onto the window, with the blurred bright part added
// when bloom is on.
void Scene::composite(GLuint bloomTexture, bool bloomEnabled)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    textureShader.activate();
    textureShader.setUniformBool("bloomEnabled", bloomEnabled);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, hdr.hdrColorTextures[0]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloomTexture);
    screenQuad->draw();
}
