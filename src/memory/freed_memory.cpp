#include "app/freed_memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t megabyte = 1024 * 1024;
constexpr std::uintptr_t hugePage = 2 * megabyte;

// 180 MB, about what the start-up allocates on the main thread.
constexpr std::size_t heapBlocks = 6;
constexpr std::size_t heapBlockSize = 30 * megabyte;

// Grows the heap by blocks just under the mapping threshold, asks the system
// to back that stretch with huge pages when it is first touched, and frees
// the blocks again: they stay the heap's free top, and what the start-up
// allocates next lands there, one fault for each 2 MB rather than each 4 KB.
// Only the blocks' headers are written, so memory never used costs nothing.
void adviseHugePagesForTheHeap()
{
    void* taken[heapBlocks] = {};
    std::uintptr_t first = UINTPTR_MAX;
    std::uintptr_t last = 0;
    for (std::size_t i = 0; i < heapBlocks; ++i) {
        taken[i] = std::malloc(heapBlockSize);
        if (taken[i] == nullptr)
            break;
        const auto start = reinterpret_cast<std::uintptr_t>(taken[i]);
        first = start < first ? start : first;
        last = start + heapBlockSize > last ? start + heapBlockSize : last;
    }
    const std::uintptr_t alignedFirst = (first + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t alignedLast = last & ~(hugePage - 1);
    if (alignedFirst < alignedLast)
        madvise(reinterpret_cast<void*>(alignedFirst), alignedLast - alignedFirst, MADV_HUGEPAGE);
    for (std::size_t i = heapBlocks; i-- > 0;)
        std::free(taken[i]);
}

} // namespace

void keepFreedMemoryForReuse()
{
    // Blocks up to 32 MB (the most glibc allows) come from the heap rather
    // than a mapping of their own, which free() would unmap; and the heap's
    // free top is kept up to 256 MB.
    mallopt(M_MMAP_THRESHOLD, 32 * megabyte);
    mallopt(M_TRIM_THRESHOLD, 256 * megabyte);
    adviseHugePagesForTheHeap();
}
