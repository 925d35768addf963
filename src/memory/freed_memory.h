#pragma once

#include "memory/huge_page_advice.h"

// Keeps the memory that the program frees for its own next allocations,
// instead of giving blocks of megabytes back to the system at once, and,
// where the system gives transparent huge pages only on request, has it hand
// out the start-up's memory in huge pages. The start-up allocates and frees
// such blocks one after another (the model importer's read buffer of 16 MB
// for each OBJ file, the driver's render targets), and every page the system
// hands out anew costs a page fault: some 50 ms for each 16 MB of 4 KB pages
// on the development machine, a few ms in 2 MB pages. Does nothing under the
// sanitizers, whose allocator is their own. Called first thing; a refused
// advice is one line on standard error. `hugePageModePath` is where the
// system says how it gives huge pages.
void keepFreedMemoryForReuse(const char* hugePageModePath = hugePageModeFile);

// AddressSanitizer replaces malloc and free with its own, which neither
// glibc's thresholds nor the heap's advice reach.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool mallocIsTheSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool mallocIsTheSanitizers = true;
#else
inline constexpr bool mallocIsTheSanitizers = false;
#endif
#else
inline constexpr bool mallocIsTheSanitizers = false;
#endif
