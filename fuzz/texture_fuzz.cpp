// loadTextureFile on arbitrary bytes written to an image file, with a real
// (hidden) GL context. The texture is deleted after each input so that the
// driver's memory stays flat over the run.
#include <cstdint>
#include <string>

#include "assets/texture_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensureGlContext();
    writeFile(scratchDir() + "/image", data, size);
    const GLuint name = loadTextureFile("image", scratchDir());
    FUZZ_CHECK(name != 0);
    glDeleteTextures(1, &name);
    return 0;
}
