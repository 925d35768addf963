#include "assets/model_import.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <set>

#include <assimp/DefaultIOSystem.h>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace {

// Tangents come from the importer; texture coordinates are flipped because
// images are uploaded top row first. No other step: node transforms stay
// unapplied and identical vertices stay apart.
constexpr unsigned importFlags = aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_FlipUVs;
static_assert(importFlags == 8388617u);

// Assimp 5.2.5 (Debian's libassimp5) writes through a null material when a
// material library has a texture statement (map_Kd, norm, bump, disp, ...)
// before its first "newmtl". Whether a library starts with its first
// material is told here, strictly: before the first line that begins with
// "newmtl" there may be only blank lines and comments. Lines end where the
// importer ends them, at "\n", "\r", "\f" or a NUL.
bool materialsComeFirst(const std::string& text)
{
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find_first_of(std::string("\n\r\f\0", 4), start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.compare(0, 6, "newmtl") == 0)
            return true;
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] != '#')
            return false;
        start = end + 1;
    }
    return true;
}

// The importer's file access for an OBJ file: every other file it opens is a
// material library, and one that does not start with its first material is
// refused with a console line, as if it were missing, so the model is imported
// without its materials instead of crashing the importer.
class MaterialLibraryGuard : public Assimp::DefaultIOSystem {
public:
    explicit MaterialLibraryGuard(std::string path) : modelFile(std::move(path)) {}

    Assimp::IOStream* Open(const char* file, const char* mode) override
    {
        if (file != modelFile) {
            // Read with istream::read, which turns a read error (a directory,
            // say) into a failed stream; a streambuf iterator would throw it.
            std::ifstream in(file, std::ios::binary);
            std::string text;
            char chunk[4096];
            while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
                text.append(chunk, size_t(in.gcount()));
            if (!materialsComeFirst(text)) {
                // The importer may ask for the same library more than once.
                if (refused.insert(file).second)
                    std::cout << "Material file refused, a statement comes before its first newmtl: " << file
                              << std::endl;
                return nullptr;
            }
        }
        return DefaultIOSystem::Open(file, mode);
    }

private:
    std::string modelFile;
    std::set<std::string> refused;
};

bool isObjFile(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string extension = path.substr(path.size() - 4);
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".obj";
}

// A material's textures of one type, each file taken into the model's list
// the first time a mesh names it: a file already named is reused under the
// type it was first named as.
void collectMaterialTextures(const aiMaterial* material, aiTextureType type, const char* typeName,
                             ImportedModel& model, ImportedMesh& mesh)
{
    for (unsigned i = 0; i < aiGetMaterialTextureCount(material, type); ++i) {
        aiString reference;
        aiGetMaterialTexture(material, type, i, &reference, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr);
        const auto named = std::find_if(model.textures.begin(), model.textures.end(),
                                        [&](const ImportedTexture& texture) {
                                            return texture.reference == reference.C_Str();
                                        });
        mesh.textures.push_back(std::uint32_t(named - model.textures.begin()));
        if (named == model.textures.end())
            model.textures.push_back({reference.C_Str(), typeName});
    }
}

ImportedMesh convertMesh(const aiMesh* mesh, const aiScene* scene, ImportedModel& model)
{
    const bool hasNormals = mesh->mNormals != nullptr;
    const bool hasTangents = mesh->mTangents != nullptr && mesh->mBitangents != nullptr;
    const aiVector3D* uvs = mesh->mTextureCoords[0];

    ImportedMesh imported;
    imported.vertices.assign(mesh->mNumVertices, Vertex{});
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
        Vertex& vertex = imported.vertices[v];
        const aiVector3D& p = mesh->mVertices[v];
        vertex.position = {p.x, p.y, p.z};
        if (hasNormals)
            vertex.normal = {mesh->mNormals[v].x, mesh->mNormals[v].y, mesh->mNormals[v].z};
        if (hasTangents) {
            vertex.tangent = {mesh->mTangents[v].x, mesh->mTangents[v].y, mesh->mTangents[v].z};
            vertex.bitangent = {mesh->mBitangents[v].x, mesh->mBitangents[v].y, mesh->mBitangents[v].z};
        }
        if (uvs != nullptr)
            vertex.texCoord = {uvs[v].x, uvs[v].y};
    }

    // Points and lines survive triangulation; taking them in would shift
    // every triangle after them, so only triangles are kept.
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        if (face.mNumIndices == 3)
            imported.indices.insert(imported.indices.end(), face.mIndices, face.mIndices + 3);
    }

    const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
    const struct {
        aiTextureType type;
        const char* typeName;
    } slots[] = {
        {aiTextureType_DIFFUSE, "texture_diffuse"},
        {aiTextureType_SPECULAR, "texture_specular"},
        {aiTextureType_NORMALS, "texture_normal"},
        {aiTextureType_HEIGHT, "texture_height"},
    };
    for (const auto& slot : slots)
        collectMaterialTextures(material, slot.type, slot.typeName, model, imported);
    return imported;
}

void importNode(const aiNode* node, const aiScene* scene, ImportedModel& model)
{
    for (unsigned i = 0; i < node->mNumMeshes; ++i)
        model.meshes.push_back(convertMesh(scene->mMeshes[node->mMeshes[i]], scene, model));
    for (unsigned i = 0; i < node->mNumChildren; ++i)
        importNode(node->mChildren[i], scene, model);
}

} // namespace

std::optional<ImportedModel> importModelFile(const std::string& path)
{
    Assimp::Importer importer;
    if (isObjFile(path))
        importer.SetIOHandler(new MaterialLibraryGuard(path)); // the importer owns and deletes it
    const aiScene* scene = importer.ReadFile(path.c_str(), importFlags);
    if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 || scene->mRootNode == nullptr) {
        std::cout << "Assimp error " << importer.GetErrorString() << std::endl;
        return std::nullopt;
    }
    ImportedModel model;
    // Only "/" separates: texture references are relative to this directory.
    const size_t lastSlash = path.rfind('/');
    model.directory = lastSlash == std::string::npos ? path : path.substr(0, lastSlash);
    importNode(scene->mRootNode, scene, model);
    return model;
}
