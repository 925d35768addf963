#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "app/scene.h"
#include "camera/camera.h"
#include "gl/polygon_mode.h"
#include "gl/render_size.h"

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
void setDepthAndFogUniforms(const Shader& shader, const Settings& settings, const Camera& camera)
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

void drawAll(const SceneModels& models, const std::vector<Model*>& list, const Shader& shader,
             DrawnAs drawnAs = DrawnAs::Triangles)
{
    for (Model* model : list)
        models.drawNamed(model, shader, drawnAs);
}

} // namespace

// The projection takes the window's shape, which the targets, rounded to
// whole pixels, are stretched over.
void Scene::fitTargets(TargetSize size, float aspect)
{
    projection = cameraProjection(aspect);
    if (size == targetSize)
        return;
    resizeHdrFramebuffer(hdr, size.width, size.height);
    targetSize = size;
}

// About each crate's own vertical axis, accumulated.
void Scene::spinCrates(float spinSpeed, float frameTime)
{
    for (Model* crate : models.spinningCrates)
        crate->rotate(spinSpeed, glm::vec3(0.0f, 1.0f, 0.0f), frameTime);
}

// Depth of everything as the light sees it, for the scene pass's shadow test.
void Scene::renderShadowPass(const Settings& settings)
{
    if (settings.sunPos != shadowMap.lightPosition)
        shadowMap.aimFrom(settings.sunPos);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    shadowMap.beginShadowPass(depthShader);
    // Without its program the map stays cleared: nothing casts a shadow.
    if (depthShader.programId != 0) {
        drawAll(models, models.spinningCrates, depthShader);
        drawAll(models, models.staticCrates, depthShader);
        models.drawNamed(models.chairModel, depthShader);
        models.drawNamed(models.floorModel, depthShader);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The lit, shadowed, fogged scene into the HDR targets: the image, its bright
// part for the bloom, and the depth from the eye, which the depth view shows.
// In wireframe the models' triangles are drawn as their edges, here alone:
// the shadows, the blur and the composite stay filled. The polygon mode draws
// the edges; where the context has none, or the host asks so, the meshes draw
// their edge lines in place of their triangles, with the same programs.
// What a program that never built would draw is left out.
void Scene::renderScenePass(const Settings& settings, const Camera& camera) const
{
    glBindFramebuffer(GL_FRAMEBUFFER, hdr.hdrFramebuffer);
    glViewport(0, 0, targetSize.width, targetSize.height);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK); // the shadow pass left front-face culling on
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const bool edgeLines = settings.wireframe && (wireframeFromEdgeLines || !drawAsWireframe(true));
    const DrawnAs drawnAs = edgeLines ? DrawnAs::EdgeLines : DrawnAs::Triangles;
    const glm::mat4 view = camera.viewMatrix();

    // Crates and chair, lit by the shadow-casting light.
    if (baseShader.programId != 0) {
        baseShader.activate();
        setViewUniforms(baseShader, projection, view);
        setDepthAndFogUniforms(baseShader, settings, camera);
        setLightUniforms(baseShader, shadowMap.lightPosition, shadowMap.lightSpaceMatrix);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture);
        drawAll(models, models.spinningCrates, baseShader, drawnAs);
        drawAll(models, models.staticCrates, baseShader, drawnAs);
        models.drawNamed(models.chairModel, baseShader, drawnAs);
    }

    // The parallax floor, lit by the lamp the user moves with a click.
    if (parallaxShader.programId != 0) {
        parallaxShader.activate();
        setViewUniforms(parallaxShader, projection, view);
        parallaxShader.setUniformFloat("parallaxStr", settings.parallaxStr);
        setDepthAndFogUniforms(parallaxShader, settings, camera);
        setLightUniforms(parallaxShader, settings.lampPos, shadowMap.lightSpaceMatrix);
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture);
        models.drawNamed(models.floorModel, parallaxShader, drawnAs);
    }

    drawAsWireframe(false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Scene::prepareBlur()
{
    bloom.fitTargets(targetSize.width, targetSize.height);
}

// The blur draws under the scene pass's viewport, which covers its targets.
// Without its program there is nothing blurred to give.
GLuint Scene::blurBrightPart() const
{
    return bloomShader.programId != 0 ? bloom.blur(bloomShader, hdr.hdrColorTextures[1]) : 0;
}

void Scene::showView(const Settings& settings, GLuint blurredBright, const PictureTarget& picture)
{
    const FrameViewInfo& view = frameViewInfo(settings.view);
    const GLuint* targets = hdr.hdrColorTextures;
    GLuint image = targets[0];
    switch (view.image) {
    case FrameImage::SceneImage: image = targets[0]; break;
    case FrameImage::BrightPart: image = targets[1]; break;
    case FrameImage::BlurredBright: image = blurredBright; break;
    case FrameImage::EyeDepth: image = targets[2]; break;
    case FrameImage::ShadowDepth: image = shadowMap.depthTexture; break;
    }
    // Stretched over the whole picture, whatever the window's size and pixel density.
    picture.bindForDrawing();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (view.grey) {
        showDepth(image, view.greyScale, picture.quad());
        return;
    }
    // Without bloom the scene image stands in for the bloom image; it is not read.
    const bool addBloom = view.addsBloom && settings.bloom;
    composite(image, addBloom ? blurredBright : targets[0], addBloom, settings, picture.quad());
}

// Tone-maps the HDR image, with the blurred bright part added when bloom is on.
void Scene::composite(GLuint sceneImage, GLuint bloomTexture, bool bloomEnabled, const Settings& settings,
                      const ScreenQuad& quad) const
{
    if (textureShader.programId == 0)
        return;
    textureShader.activate();
    textureShader.setUniformBool("bloomEnabled", bloomEnabled);
    textureShader.setUniformFloat("exposure", settings.exposure);
    textureShader.setUniformFloat("bloomStrength", settings.bloomStrength);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneImage);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloomTexture);
    quad.draw();
}

void Scene::showDepth(GLuint depthImage, float scale, const ScreenQuad& quad) const
{
    if (!depthViewShader || depthViewShader->programId == 0)
        return;
    const Shader& program = *depthViewShader;
    program.activate();
    program.setUniformFloat("scale", scale);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depthImage);
    quad.draw();
}
