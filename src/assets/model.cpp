/*
 * Draws an imported file's meshes under a matrix of the model's own. Several models can share one
 * file, since placing a model changes its matrix and leaves the meshes alone.
 */
#include "assets/model.h"

#include <iostream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace {

std::shared_ptr<const ModelFile> importAfterItsLine(const std::string& path)
{
    printModelLoading(path);
    return std::make_shared<const ModelFile>(path);
}

} // namespace

void printModelLoading(const std::string& path)
{
    std::cout << "Loading model at path: " << path << std::endl;
}

Model::Model(const std::string& path) : Model(importAfterItsLine(path)) {}

// The reference is taken from the member, not the moved-from parameter; this relies on `file`
// being declared before `meshes`. Holding the file keeps the reference valid.
Model::Model(std::shared_ptr<const ModelFile> file_) : file(std::move(file_)), meshes(file->meshes) {}

Model::~Model() = default;

void Model::draw(Shader shader, DrawnAs drawnAs)
{
    glUniformMatrix4fv(glGetUniformLocation(shader.programId, "model"), 1, GL_FALSE, glm::value_ptr(modelMatrix));
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling. It needs
    // an invertible matrix, so no axis may be scaled to 0.
    const glm::mat4 normalMatrix = glm::transpose(glm::inverse(modelMatrix));
    glUniformMatrix4fv(glGetUniformLocation(shader.programId, "normalMat"), 1, GL_FALSE,
                       glm::value_ptr(normalMatrix));
    for (const std::unique_ptr<Mesh>& mesh : meshes) {
        if (drawnAs == DrawnAs::EdgeLines)
            mesh->drawEdges(shader);
        else
            mesh->draw(shader);
    }
}

void Model::translate(glm::vec3 offset, float factor)
{
    // Multiplied on the right, so the newest transform reaches the vertices first: a translation
    // after a scale by 2 moves the model twice as far.
    modelMatrix = glm::translate(modelMatrix, offset * factor);
}

void Model::rotate(float angle, glm::vec3 axis, float factor)
{
    modelMatrix = glm::rotate(modelMatrix, angle * factor, axis);
}

void Model::scale(glm::vec3 factors, float factor)
{
    // The product is the scale itself: factors of 2 with a factor of 0.5 leave the size unchanged.
    modelMatrix = glm::scale(modelMatrix, factors * factor);
}
