/*
 * Texture, path and state helpers for GL tests, working on the current context. The two texture
 * functions leave their texture bound and the pixel store alignment at 1, which callers may have
 * to allow for.
 */
#include "texture_helpers.h"

#include "app/window.h"

std::string shaderFile(const std::string& name)
{
    return std::string(ZIDEVEV_SOURCE_DIR) + "/shaders/" + name;
}

GLuint makeRgbFloatTexture(int width, int height, const std::vector<float>& rgb)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The GL reads width * height * 3 floats here, so rgb must hold at least that many.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16F, width, height, 0, GL_RGB, GL_FLOAT, rgb.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

std::vector<float> readRgbFloatTexture(GLuint texture, int width, int height)
{
    std::vector<float> rgb(size_t(width) * size_t(height) * 3);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // This writes the whole of level 0, so width and height must be the texture's own; a larger
    // texture would overrun the vector.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, rgb.data());
    return rgb;
}

GLint glInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void setFullScreenPassState()
{
    glViewport(0, 0, windowWidth, windowHeight);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
}
