#pragma once

#include <map>
#include <memory>
#include <string>

#include "assets/model.h"
#include "assets/model_file.h"

// Places models from files, importing each file once: the models placed from
// one path share its meshes and textures, for as long as any of them lives.
class ModelLibrary {
public:
    // Prints "Loading model at path: <path>" and imports the file the first
    // time it is asked for; a file already imported (while a model placed
    // from it lives) is not read again, and nothing is printed again.
    std::unique_ptr<Model> place(const std::string& path);

private:
    std::map<std::string, std::weak_ptr<const ModelFile>> imported;
};
