// Model import of arbitrary OBJ text, beside a good MTL file and its texture.
#include <cstdint>
#include <string>

#include "model_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzModel(std::string(reinterpret_cast<const char*>(data), size), goodMtl);
    return 0;
}
