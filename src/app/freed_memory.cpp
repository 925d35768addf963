#include "app/freed_memory.h"

#include <malloc.h>

void keepFreedMemoryForReuse()
{
    // Blocks up to 32 MB (the most glibc allows) come from the heap rather
    // than a mapping of their own, which free() would unmap; and the heap's
    // free top is kept up to 256 MB.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}
