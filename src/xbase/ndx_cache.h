#pragma once
// Recently used nodes of one open index, so that walks and searches near the same place
// do not read the same blocks again. Writes go through to the file at once; the cache
// only ever saves reads. A disabled cache (NOCACHE) keeps nothing.

#include <cstdint>
#include <unordered_map>

#include "xbase/ndx_file.h"

namespace xbase {

class NodeCache {
public:
    explicit NodeCache(std::size_t capacity = 64) : capacity_(capacity) {}

    void disable() { capacity_ = 0; nodes_.clear(); }
    bool enabled() const { return capacity_ > 0; }
    const NdxBlock* find(std::uint32_t block);
    void store(std::uint32_t block, const NdxBlock& bytes);
    void clear() { nodes_.clear(); }

private:
    struct Slot {
        NdxBlock bytes;
        std::uint64_t lastUse = 0;
    };
    void evictOldest();

    std::size_t capacity_;
    std::uint64_t clock_ = 0;
    std::unordered_map<std::uint32_t, Slot> nodes_;
};

} // namespace xbase
