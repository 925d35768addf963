// readModelPack on arbitrary bytes written to a file. Property: a pack that
// is read names only vertices and textures it holds, and written again it is
// the very bytes it was read from; one that is refused says why.
#include <cstdint>
#include <optional>
#include <string>

#include "assets/model_pack.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = scratchDir() + "/input.meshes";
    writeFile(input, data, size);
    std::string error;
    const std::optional<ImportedModel> model = readModelPack(input, error);
    if (!model) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    for (const ImportedMesh& mesh : model->meshes) {
        for (std::uint32_t index : mesh.indices)
            FUZZ_CHECK(index < mesh.vertices.size());
        for (std::uint32_t texture : mesh.textures)
            FUZZ_CHECK(texture < model->textures.size());
    }
    const std::string written = scratchDir() + "/written.meshes";
    FUZZ_CHECK(writeModelPack(*model, written, error));
    FUZZ_CHECK(readFile(written) == std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
