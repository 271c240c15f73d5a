#pragma once
// Recently used nodes of one open index, so that walks and searches near the same place
// do not read the same blocks again. Writes go through to the file at once; the cache
// only ever saves reads. A disabled cache (NOCACHE) keeps nothing.

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "xbase/ndx/file.h"

namespace xbase {

class NodeCache {
public:
    // 32,768 nodes (16 MB) hold every node of an index over a million readings, so that
    // searches cost no more for a large file than for a small one; small indexes never
    // fill it.
    static constexpr std::size_t kDefaultCapacity = 32768;

    explicit NodeCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    void disable() { capacity_ = 0; clear(); }
    bool enabled() const { return capacity_ > 0; }
    const NdxBlock* find(std::uint32_t block);
    void store(std::uint32_t block, const NdxBlock& bytes);
    void clear()
    {
        nodes_.clear();
        recency_.clear();
    }

private:
    struct Slot {
        NdxBlock bytes;
        std::list<std::uint32_t>::iterator use;   // place in recency_
    };
    void touch(Slot& slot);

    std::size_t capacity_;
    std::list<std::uint32_t> recency_;            // most recently used first
    std::unordered_map<std::uint32_t, Slot> nodes_;
};

} // namespace xbase
