#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "memory/huge_page_advice.h"

namespace {

constexpr std::uintptr_t hugePage = 0x200000;
constexpr std::size_t pageSize = 0x1000;
constexpr std::size_t blockSize = 0x1E00000; // 30 MB
// Where glibc puts a block after the one at `start`: past its 16-byte header.
constexpr std::uintptr_t after(std::uintptr_t start)
{
    return start + blockSize + 0x10;
}
constexpr std::uintptr_t first = 0x1000010;

std::vector<std::pair<std::uintptr_t, std::uintptr_t>> stretches(const std::vector<std::uintptr_t>& starts,
                                                                 std::size_t size = blockSize)
{
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> result;
    for (const AddressRange& range : wholeHugePages(starts, size, pageSize, hugePage))
        result.emplace_back(range.start, range.end);
    return result;
}

} // namespace

// The mode file's text as the kernel writes it: the heap is advised only
// where huge pages are given on request.
TEST(HugePageAdvice, OnlyASystemThatGivesHugePagesOnRequestIsAdvised)
{
    const struct {
        const char* text;
        bool advised;
    } cases[] = {
        {"always [madvise] never\n", true},
        {"[always] madvise never\n", false},
        {"always madvise [never]\n", false},
        {"", false},                          // no mode file: no huge pages
        {"always madvise never\n", false},    // none in force
        {"always [madvise never\n", false},   // cut short
        {"[madvise2] always never\n", false}, // a mode of another kernel
    };
    for (const auto& c : cases)
        EXPECT_EQ(hugePagesOnRequest(c.text), c.advised) << '"' << c.text << '"';
}

// Blocks one after another, with only the allocator's header between them,
// are one stretch: the huge page across their border is advised too.
// Blocks a page or more apart are advised each on its own.
TEST(HugePageAdvice, BlocksNextToEachOtherAreOneStretchOfWholeHugePages)
{
    using Stretches = std::vector<std::pair<std::uintptr_t, std::uintptr_t>>;
    const std::uintptr_t second = after(first);
    const std::uintptr_t third = after(second);
    EXPECT_EQ(stretches({first, second, third}), (Stretches{{0x1200000, 0x6A00000}}));
    EXPECT_EQ(stretches({third, first, second}), (Stretches{{0x1200000, 0x6A00000}})) << "in any order";

    const std::uintptr_t apart = first + blockSize + pageSize;
    EXPECT_EQ(stretches({first, apart}), (Stretches{{0x1200000, 0x2E00000}, {0x3000000, 0x4C00000}}));

    EXPECT_EQ(stretches({first}, hugePage), Stretches{}) << "a block with no whole huge page";
    EXPECT_EQ(stretches({}), Stretches{});
}
