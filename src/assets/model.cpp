#include "assets/model.h"

#include <iostream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "assets/model_import.h"
#include "assets/texture_file.h"

Model::Model(const std::string& path)
{
    std::cout << "Loading model at path: " << path << std::endl;
    importFile(path);
}

Model::~Model()
{
    // Released in import order, while the GL context still exists.
    for (std::unique_ptr<Mesh>& mesh : meshes)
        mesh.reset();
}

// Each texture file once, then the meshes, which bind them.
void Model::importFile(const std::string& path)
{
    std::optional<ImportedModel> imported = importModelFile(path);
    if (!imported)
        return;
    modelDirectory = imported->directory;
    for (const ImportedTexture& file : imported->textures) {
        MeshTexture texture;
        texture.textureId = loadTextureFile(file.reference.c_str(), modelDirectory);
        texture.typeName = file.typeName;
        texture.path = aiString(file.reference);
        textureCache.push_back(texture);
    }
    for (ImportedMesh& mesh : imported->meshes) {
        std::vector<MeshTexture> textures;
        for (std::uint32_t texture : mesh.textures)
            textures.push_back(textureCache[texture]);
        std::vector<GLuint> indices(mesh.indices.begin(), mesh.indices.end());
        meshes.push_back(std::make_unique<Mesh>(std::move(mesh.vertices), std::move(indices), std::move(textures)));
    }
}

void Model::draw(Shader shader)
{
    glUniformMatrix4fv(glGetUniformLocation(shader.programId, "model"), 1, GL_FALSE, glm::value_ptr(modelMatrix));
    const glm::mat4 normalMatrix = glm::transpose(glm::inverse(modelMatrix));
    glUniformMatrix4fv(glGetUniformLocation(shader.programId, "normalMat"), 1, GL_FALSE,
                       glm::value_ptr(normalMatrix));
    for (const std::unique_ptr<Mesh>& mesh : meshes)
        mesh->draw(shader);
}

void Model::translate(glm::vec3 offset, float factor)
{
    modelMatrix = glm::translate(modelMatrix, offset * factor);
}

void Model::rotate(float angle, glm::vec3 axis, float factor)
{
    modelMatrix = glm::rotate(modelMatrix, angle * factor, axis);
}

void Model::scale(glm::vec3 factors, float factor)
{
    modelMatrix = glm::scale(modelMatrix, factors * factor);
}
