#include "memory/freed_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "memory/huge_page_advice.h"

namespace {

constexpr std::size_t megabyte = 1024 * 1024;
constexpr std::uintptr_t hugePage = 2 * megabyte;

// 180 MB, about what the start-up allocates on the main thread.
constexpr std::size_t heapBlocks = 6;
constexpr std::size_t heapBlockSize = 30 * megabyte;

std::string fileText(const char* path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Grows the heap by blocks just under the mapping threshold, asks the system
// to back their whole huge pages with huge pages when they are first
// touched, and frees the blocks again: they stay the heap's free top, and
// what the start-up allocates next lands there, one fault for each 2 MB
// rather than each 4 KB. Only the blocks' headers are written, so memory
// never used costs nothing. Gives "" or why the system refused the advice.
std::string adviseHugePagesForTheHeap()
{
    std::array<void*, heapBlocks> taken{};
    std::vector<std::uintptr_t> starts;
    starts.reserve(heapBlocks);
    for (void*& block : taken) {
        block = std::malloc(heapBlockSize);
        if (block == nullptr)
            break;
        starts.push_back(reinterpret_cast<std::uintptr_t>(block));
    }
    std::string refused;
    for (const AddressRange& stretch : wholeHugePages(starts, heapBlockSize, size_t(sysconf(_SC_PAGESIZE)), hugePage))
        if (madvise(reinterpret_cast<void*>(stretch.start), stretch.end - stretch.start, MADV_HUGEPAGE) != 0 &&
            refused.empty())
            refused = std::strerror(errno);
    for (void* block : taken)
        std::free(block);
    return refused;
}

} // namespace

void keepFreedMemoryForReuse(const char* hugePageModePath)
{
    if (mallocIsTheSanitizers)
        return;
    // Blocks up to 32 MB (the most glibc allows) come from the heap rather
    // than a mapping of their own, which free() would unmap; and the heap's
    // free top is kept up to 256 MB. Without them the advice would go with
    // the blocks.
    if (mallopt(M_MMAP_THRESHOLD, 32 * megabyte) == 0 || mallopt(M_TRIM_THRESHOLD, 256 * megabyte) == 0)
        return;
    // With huge pages "always" the heap gets them without asking, with
    // "never" not at all: the heap is then left to grow as it needs.
    if (!hugePagesOnRequest(fileText(hugePageModePath)))
        return;
    const std::string refused = adviseHugePagesForTheHeap();
    if (!refused.empty())
        std::fprintf(stderr, "Couldn't advise the heap for huge pages: %s\n", refused.c_str());
}
