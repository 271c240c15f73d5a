#include "xbase/ndx/cache.h"

namespace xbase {

void NodeCache::touch(Slot& slot)
{
    recency_.splice(recency_.begin(), recency_, slot.use);
}

const NdxBlock* NodeCache::find(std::uint32_t block)
{
    auto it = nodes_.find(block);
    if (it == nodes_.end())
        return nullptr;
    touch(it->second);
    return &it->second.bytes;
}

void NodeCache::store(std::uint32_t block, const NdxBlock& bytes)
{
    if (capacity_ == 0)
        return;
    auto it = nodes_.find(block);
    if (it == nodes_.end()) {
        if (nodes_.size() >= capacity_) {
            nodes_.erase(recency_.back());
            recency_.pop_back();
        }
        recency_.push_front(block);
        it = nodes_.emplace(block, Slot{{}, recency_.begin()}).first;
    } else {
        touch(it->second);
    }
    it->second.bytes = bytes;
}

} // namespace xbase
