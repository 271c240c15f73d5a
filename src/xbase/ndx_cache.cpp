/*
 * Keeps up to capacity_ node blocks keyed by block number, and stamps each find or store with a
 * rising counter. A store of a new block into a full cache first drops the entry with the smallest
 * stamp, found by a linear scan. With capacity zero, store keeps nothing.
 */
#include "xbase/ndx_cache.h"

namespace xbase {

const NdxBlock* NodeCache::find(std::uint32_t block)
{
    auto it = nodes_.find(block);
    if (it == nodes_.end())
        return nullptr;
    it->second.lastUse = ++clock_;
    return &it->second.bytes;
}

void NodeCache::store(std::uint32_t block, const NdxBlock& bytes)
{
    if (capacity_ == 0)
        return;
    auto it = nodes_.find(block);
    if (it == nodes_.end()) {
        if (nodes_.size() >= capacity_)
            evictOldest();
        it = nodes_.emplace(block, Slot{}).first;
    }
    it->second.bytes = bytes;
    it->second.lastUse = ++clock_;
}

void NodeCache::evictOldest()
{
    auto oldest = nodes_.begin();
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse)
            oldest = it;
    if (oldest != nodes_.end())
        nodes_.erase(oldest);
}

} // namespace xbase
