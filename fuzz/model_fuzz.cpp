/*
 * Supplies well-formed OBJ and MTL texts and the body shared by the model targets. fuzzModel
 * writes its inputs to the scratch directory, imports them as a Model, checks the meshes and
 * texture cache, then deletes the model.
 */
#include "model_fuzz.h"

#include <cstring>
#include <set>

#include "assets/model.h"
#include "fuzz_support.h"

const char* const goodObj = R"(mtllib model.mtl
o quad
v -1 0 -1
v 1 0 -1
v 1 0 1
v -1 0 1
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 1 0
usemtl wood
f 1/1/1 2/2/1 3/3/1 4/4/1
o tri
usemtl metal
f 1/1/1 3/3/1 2/2/1
)";

// Nothing here writes missing.png, so even this text names a texture file that cannot be opened.
const char* const goodMtl = R"(newmtl wood
Ka 1 1 1
Kd 0.8 0.8 0.8
Ks 0.1 0.1 0.1
Ns 10
map_Kd texture.png
map_Bump texture.png
newmtl metal
Kd 1 1 1
map_Kd texture.png
map_Ks missing.png
disp texture.png
)";

void fuzzModel(const std::string& objText, const std::string& mtlText)
{
    ensureGlContext();
    const std::string& dir = scratchDir();
    writeFile(dir + "/model.obj", objText);
    writeFile(dir + "/model.mtl", mtlText);
    writeFile(dir + "/texture.png", smallPng());

    Model* model = new Model(dir + "/model.obj");
    for (const std::unique_ptr<Mesh>& mesh : model->meshes) {
        FUZZ_CHECK(mesh != nullptr);
        // The four-cornered face in goodObj passes only once split into two triangles, 6 indices.
        FUZZ_CHECK(mesh->indices.size() % 3 == 0);
        for (GLuint index : mesh->indices)
            FUZZ_CHECK(index < mesh->vertices.size());
        for (const MeshTexture& texture : mesh->textures)
            FUZZ_CHECK(texture.textureId != 0);
    }
    std::set<std::string> references;
    for (const MeshTexture& texture : model->file->textureCache)
        FUZZ_CHECK(references.insert(texture.path.C_Str()).second);
    delete model; // and its textures
}
