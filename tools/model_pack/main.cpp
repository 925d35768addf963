// model_pack MODEL_FILE PACK_FILE: imports the model file as the desktop
// program does and writes its meshes to PACK_FILE.
#include <cstdio>
#include <optional>
#include <string>

#include "assets/model_import.h"
#include "assets/model_pack.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: model_pack MODEL_FILE PACK_FILE\n");
        return 2;
    }
    const std::optional<ImportedModel> model = importModelFile(argv[1]);
    if (!model) {
        std::fprintf(stderr, "Couldn't import %s\n", argv[1]);
        return 1;
    }
    std::string error;
    if (!writeModelPack(*model, argv[2], error)) {
        std::fprintf(stderr, "Couldn't write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
