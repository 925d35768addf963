/*
 * Turns an imported model into GL objects. Textures are uploaded before meshes, because each mesh
 * picks its own out of that finished list.
 */
#include "assets/model_file.h"

#include "assets/model_import.h"
#include "assets/texture_file.h"

ModelFile::ModelFile(const std::string& path)
{
    std::optional<ImportedModel> imported = importModelFile(path);
    // A failed import leaves all members empty, so the destructor then has nothing to free.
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
        // The numbers index textureCache, filled above in the order of imported->textures: a mesh
        // listing 0 and 2 binds the first and third files.
        for (std::uint32_t texture : mesh.textures)
            textures.push_back(textureCache[texture]);
        std::vector<GLuint> indices(mesh.indices.begin(), mesh.indices.end());
        meshes.push_back(std::make_unique<Mesh>(std::move(mesh.vertices), std::move(indices), std::move(textures)));
    }
}

ModelFile::~ModelFile()
{
    // Released in import order, while the GL context still exists.
    for (std::unique_ptr<Mesh>& mesh : meshes)
        mesh.reset();
    for (const MeshTexture& texture : textureCache)
        glDeleteTextures(1, &texture.textureId);
}
