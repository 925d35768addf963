#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the heap's advice for transparent huge pages works with: whether the
// system gives them on request, and which stretches of the heap to ask for.

// Where the system says how it gives transparent huge pages: its words, the
// one in force in brackets, as in "always [madvise] never".
inline const char* const hugePageModeFile = "/sys/kernel/mm/transparent_hugepage/enabled";

// Whether advising memory for huge pages changes anything on a system whose
// mode file reads `modeText`: only where they are given on request
// ("madvise"). With "always" every large enough stretch of the heap gets them
// anyway, with "never" none does, and a text that names no mode (a system
// without the file) says there are none.
bool hugePagesOnRequest(const std::string& modeText);

// A stretch of memory: its first byte and the byte after its last.
struct AddressRange {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
};

// The whole huge pages of `hugePageSize` bytes inside blocks of `blockSize` bytes
// at `starts`, in any order. Blocks with fewer than `pageSize` bytes between
// them (the allocator's own header) lie in one mapping and make one
// stretch, so the huge pages across their borders count too; a gap of a
// page or more may be unmapped, and parts them. Stretches with no whole huge
// page are left out.
std::vector<AddressRange> wholeHugePages(std::vector<std::uintptr_t> starts, std::size_t blockSize,
                                         std::size_t pageSize, std::uintptr_t hugePageSize);
