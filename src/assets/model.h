#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "assets/mesh.h"
#include "assets/model_file.h"
#include "assets/shader.h"

// One model file's meshes placed in the world by a model matrix, which the
// transform operations multiply on the right.
class Model {
public:
    // Prints "Loading model at path: <path>" and imports the file for this
    // model alone.
    explicit Model(const std::string& path);
    // Draws the meshes of a file already imported, which it shares.
    explicit Model(std::shared_ptr<const ModelFile> file);
    virtual ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Sets "model" and "normalMat" on the current program, then draws every mesh.
    virtual void draw(Shader shader, DrawnAs drawnAs = DrawnAs::Triangles);

    // `factor` scales the amount: 1 to place once, the frame time for a rate per second.
    void translate(glm::vec3 offset, float factor);
    void rotate(float angle, glm::vec3 axis, float factor);
    void scale(glm::vec3 factors, float factor);

    glm::mat4 modelMatrix{1.0f};
    // Freed with the last model that draws it.
    const std::shared_ptr<const ModelFile> file;
    const std::vector<std::unique_ptr<Mesh>>& meshes; // the file's
};

// The line an import of a model file prints, before what the import itself
// prints.
void printModelLoading(const std::string& path);
