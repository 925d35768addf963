// stb's image reader and PNG writer, which the desktop takes from Debian's
// libstb and the page compiles from the same headers.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
