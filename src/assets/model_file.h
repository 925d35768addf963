#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/mesh.h"
#include "assets/mesh_texture.h"

// What one model file imports into: its meshes and the textures they bind.
// Every model placed from the file draws these, each with its own matrix;
// they are freed once, with the last of them, while the GL context exists.
class ModelFile {
public:
    // Imports `path` (assets/model_import.h), then uploads each texture file
    // once and the meshes. A file that fails to import prints one line (the
    // importer's reason) and gives no meshes.
    explicit ModelFile(const std::string& path);
    ~ModelFile(); // the meshes, then every texture loaded
    ModelFile(const ModelFile&) = delete;
    ModelFile& operator=(const ModelFile&) = delete;

    std::vector<std::unique_ptr<Mesh>> meshes;
    // Every texture file loaded, keyed by the material's reference.
    std::vector<MeshTexture> textureCache;
    std::string modelDirectory;
};
