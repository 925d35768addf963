#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "assets/mesh.h"
#include "assets/mesh_texture.h"
#include "assets/shader.h"

// One model file imported into meshes, placed by a model matrix that the
// transform operations multiply on the right.
class Model {
public:
    explicit Model(const std::string& path);
    virtual ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Sets "model" and "normalMat" on the current program, then draws every mesh.
    virtual void draw(Shader shader);

    // `factor` scales the amount: 1 to place once, the frame time for a rate per second.
    void translate(glm::vec3 offset, float factor);
    void rotate(float angle, glm::vec3 axis, float factor);
    void scale(glm::vec3 factors, float factor);

    glm::mat4 modelMatrix{1.0f};
    // Every texture file this model loaded, keyed by the material's reference.
    std::vector<MeshTexture> textureCache;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::string modelDirectory;

private:
    // Imports the file (assets/model_import.h) and uploads its textures and meshes.
    void importFile(const std::string& path);
};
