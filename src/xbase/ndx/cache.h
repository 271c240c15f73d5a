#pragma once
// Recently used nodes of one open index, so that walks and searches near the same place
// do not read the same blocks again. Writes go through to the file at once; the cache
// only ever saves reads. A disabled cache (NOCACHE) keeps nothing.
//
// A search touches one node per tree level, so finding a node must cost no more in a
// large cache than in a small one: the slot of a block is looked up in a table indexed
// by block number, and the nodes lie side by side in one array. When the cache is full,
// a clock hand passes over the slots and evicts the first one not used since its last
// pass, which keeps the root and the upper levels that every search goes through.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "xbase/base/large_pages.h"
#include "xbase/ndx/file.h"

namespace xbase {

class NodeCache {
public:
    // 65,536 nodes (32 MB) hold every node of an index over a million readings (about
    // 42,000 nodes of 25 keys each) with room for the half-full nodes that inserts leave;
    // an index takes memory for no more nodes than it has.
    static constexpr std::size_t kDefaultCapacity = 65536;
    // Blocks past this number (an index over 1 GB) are read from the file every time, so
    // that the block table stays small whatever a damaged anchor claims.
    static constexpr std::uint32_t kHighestCachedBlock = 1u << 21;

    explicit NodeCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    void disable() { capacity_ = 0; clear(); }
    bool enabled() const { return capacity_ > 0; }
    // Takes the memory for an index of that many blocks at once (up to the capacity), so
    // that filling the cache never moves the nodes already held.
    void reserveFor(std::uint32_t blocks);
    const NdxBlock* find(std::uint32_t block);
    void store(std::uint32_t block, const NdxBlock& bytes);
    // Forgets every node but keeps the memory, so that a cache emptied for each lock of a
    // shared table costs nothing to fill again.
    void clear();

private:
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
    std::uint32_t slotFor(std::uint32_t block);

    std::size_t capacity_;
    std::vector<std::uint32_t> slotOfBlock_;    // kNoSlot when the block is not held
    std::vector<NdxBlock, LargePageAllocator<NdxBlock>> nodes_;
    std::vector<std::uint32_t> blockOfSlot_;
    std::vector<std::uint8_t> usedSincePass_;
    std::size_t hand_ = 0;
};

} // namespace xbase
