#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "xbase/base/large_pages.h"

using namespace xbase;

namespace {

using Block = std::array<std::uint8_t, 512>;

Block Numbered(std::uint32_t n)
{
    Block block{};
    for (std::size_t i = 0; i < block.size(); i += 4) {
        block[i] = static_cast<std::uint8_t>(n);
        block[i + 1] = static_cast<std::uint8_t>(n >> 8);
        block[i + 2] = static_cast<std::uint8_t>(n >> 16);
        block[i + 3] = static_cast<std::uint8_t>(i);
    }
    return block;
}

} // namespace

// A node cache grows from ordinary memory into large pages, and is emptied and filled
// again: every move keeps the nodes, and each piece of memory goes back the way it came
// (a sanitizer build reports a mismatch).
TEST(LargePages, ArraysKeepTheirContentsAcrossTheSizeWhereLargePagesBegin)
{
    const std::size_t large = kLargePageBytes / sizeof(Block);
    std::vector<Block, LargePageAllocator<Block>> blocks;
    for (std::uint32_t n = 0; n < 3 * large; ++n)
        blocks.push_back(Numbered(n));
    for (std::uint32_t n = 0; n < blocks.size(); ++n)
        ASSERT_EQ(blocks[n], Numbered(n)) << n;
    // Only memory that starts on a large page's border can be mapped in large pages.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.data()) % kLargePageBytes, 0u);

    blocks.clear();
    blocks.shrink_to_fit();
    blocks.reserve(large - 1);
    blocks.push_back(Numbered(7));
    EXPECT_EQ(blocks.front(), Numbered(7));
}
