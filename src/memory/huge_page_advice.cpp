/*
 * Reads the system's huge page mode and works out which address ranges hold whole huge pages.
 */
#include "memory/huge_page_advice.h"

#include <algorithm>

bool hugePagesOnRequest(const std::string& modeText)
{
    const size_t open = modeText.find('[');
    // Without a '[' this search also finds nothing, giving false.
    const size_t close = modeText.find(']', open);
    return close != std::string::npos && modeText.compare(open + 1, close - open - 1, "madvise") == 0;
}

std::vector<AddressRange> wholeHugePages(std::vector<std::uintptr_t> starts, std::size_t blockSize,
                                         std::size_t pageSize, std::uintptr_t hugePageSize)
{
    // Merging looks only at the next start, so order matters.
    std::sort(starts.begin(), starts.end());
    std::vector<AddressRange> stretches;
    for (size_t i = 0; i < starts.size();) {
        const std::uintptr_t start = starts[i];
        std::uintptr_t end = start + blockSize;
        while (++i < starts.size() && starts[i] - end < pageSize)
            end = starts[i] + blockSize;
        // The masks need a power of two: with 2 MB pages, 3 to 33 MB becomes 4 to 32 MB.
        const std::uintptr_t first = (start + hugePageSize - 1) & ~(hugePageSize - 1);
        const std::uintptr_t last = end & ~(hugePageSize - 1);
        if (first < last)
            stretches.push_back({first, last});
    }
    return stretches;
}
