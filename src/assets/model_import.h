#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/vertex.h"

// A texture file a model's materials name, as the importer found it first.
struct ImportedTexture {
    std::string reference; // the material's file reference, relative to the model's directory
    std::string typeName;  // the base of its sampler uniform ("texture_diffuse", ...)
};

// One triangle list as imported, nothing on the GPU yet.
struct ImportedMesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Its textures in binding order, as indices into ImportedModel::textures.
    std::vector<std::uint32_t> textures;
};

// A model file in memory: what Model uploads, and what the desktop build
// writes (assets/model_pack.h) for the web page, which has no importer.
struct ImportedModel {
    std::string directory; // the file's path up to its last "/": texture references start there
    // Each file once, in the order the meshes first name them.
    std::vector<ImportedTexture> textures;
    std::vector<ImportedMesh> meshes; // in the order the node tree holds them, depth first
};

// Imports the model file at `path` with Assimp; the page, which has no
// importer, reads the meshes the desktop's import wrote to the file's pack
// at build time (assets/model_pack.h). Nothing, after a console line saying
// why, when it cannot be imported.
std::optional<ImportedModel> importModelFile(const std::string& path);
