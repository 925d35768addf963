// Model import of a good OBJ file whose MTL file is arbitrary text; the
// texture it names in the good form is there.
#include <cstdint>
#include <string>

#include "model_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzModel(goodObj, std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
