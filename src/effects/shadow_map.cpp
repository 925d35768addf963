#include "effects/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>

#include "gl/framebuffer_check.h"
#include "gl/object_label.h"

namespace {

constexpr float lightHalfExtent = 10.0f;

} // namespace

ShadowMap::ShadowMap(glm::vec3 lightPosition_, glm::vec3 lightTarget_, float nearPlane_, float farPlane_)
    : nearPlane(nearPlane_), farPlane(farPlane_), lightPosition(lightPosition_), lightTarget(lightTarget_)
{
    aimFrom(lightPosition);

    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &depthTexture);

    glBindTexture(GL_TEXTURE_2D, depthTexture);
    labelObject(GlObject::Texture, depthTexture, "shadow depth");
    // 24 bits of depth, in WebGL 2 as in OpenGL 4.3.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Plain stored depth: the scene shaders compare it themselves.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    labelObject(GlObject::Framebuffer, framebuffer, "shadow framebuffer");
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    checkFramebufferComplete("shadow framebuffer");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::aimFrom(glm::vec3 position)
{
    const glm::vec3 direction = lightTarget - position;
    if (glm::length(direction) < 1e-4f)
        return;
    lightPosition = position;
    // Looking straight up or down, the world's up gives no sideways axis;
    // the map's rows then run along z instead.
    const bool vertical = glm::length(glm::cross(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f))) < 1e-3f;
    const glm::vec3 up = vertical ? glm::vec3(0.0f, 0.0f, -1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 view = glm::lookAt(lightPosition, lightTarget, up);
    const glm::mat4 projection =
        glm::ortho(-lightHalfExtent, lightHalfExtent, -lightHalfExtent, lightHalfExtent, nearPlane, farPlane);
    lightSpaceMatrix = projection * view;
}

void ShadowMap::beginShadowPass(Shader depthShader) const
{
    glUseProgram(depthShader.programId);
    depthShader.setUniformMat4("viewProjection", lightSpaceMatrix);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Only back faces write depth, which keeps lit front faces off their own
    // shadow.
    glCullFace(GL_FRONT);
}
