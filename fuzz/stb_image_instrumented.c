// The fuzz targets' own copy of the stb_image decoder, from the header of the
// same Debian package (libstb-dev) whose libstb the program links. Built here
// with the sanitizers and libFuzzer's coverage, it takes the place of the
// uninstrumented library's stbi_ functions in the fuzz executables, so the
// fuzzer sees the decoder's branches and AddressSanitizer checks its accesses.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
