#pragma once

#include <string>

#include <assimp/types.h>

#include "gl/gl.h"

// A texture a mesh binds when drawn. `typeName` is the base of its sampler
// uniform ("texture_diffuse", ...); `path` is the material's file reference,
// kept only as the key of the model's texture cache.
struct MeshTexture {
    GLuint textureId = 0;
    std::string typeName;
    aiString path;
};
