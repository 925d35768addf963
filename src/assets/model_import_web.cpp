#include "assets/model_import.h"

#include <iostream>

#include "assets/model_pack.h"

// The page has no model importer: it reads the meshes the desktop's
// importer wrote for each model file at build time.
std::optional<ImportedModel> importModelFile(const std::string& path)
{
    const std::string pack = modelPackPath(path);
    std::string error;
    std::optional<ImportedModel> model = readModelPack(pack, error);
    if (!model)
        std::cout << "Couldn't read the meshes of " << path << " from " << pack << ": " << error << std::endl;
    return model;
}
