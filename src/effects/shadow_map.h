#pragma once

#include <glm/glm.hpp>

#include "gl/gl.h"
#include "assets/shader.h"

// The static directional light's depth target and its world-to-clip matrix
// (an orthographic view of a 20 x 20 area around the target).
class ShadowMap {
public:
    // Needs a current GL context; the target is checked for completeness
    // (gl/framebuffer_check.h). Leaves framebuffer 0 bound and the depth
    // texture bound to GL_TEXTURE_2D on the active unit.
    ShadowMap(glm::vec3 lightPosition, glm::vec3 lightTarget, float nearPlane, float farPlane);

    // Moves the light, still aimed at lightTarget: a new lightSpaceMatrix. A
    // position on the target keeps the matrix it had.
    void aimFrom(glm::vec3 position);

    // Makes depthShader current with "viewProjection" set, then binds, sizes
    // and clears the depth target and culls front faces. Restores nothing.
    void beginShadowPass(Shader depthShader) const;

    GLuint framebuffer = 0;
    GLuint depthTexture = 0;
    float nearPlane;
    float farPlane;
    glm::vec3 lightPosition;
    glm::vec3 lightTarget;
    glm::mat4 lightSpaceMatrix;
};

constexpr int shadowMapSize = 1024;
