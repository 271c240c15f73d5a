#include "xbase/ndx/cache.h"

namespace xbase {

namespace {

// A search reads the node's count and then probes its keys by binary search, each probe
// depending on the one before; asking for every line of the node at once lets a node that
// is not in the processor's cache arrive in one wait instead of one per probe.
void PrefetchNode(const NdxBlock& node)
{
#if defined(__GNUC__) || defined(__clang__)
    for (std::size_t offset = 0; offset < node.size(); offset += 64)
        __builtin_prefetch(node.data() + offset);
#else
    (void)node;
#endif
}

} // namespace

void NodeCache::reserveFor(std::uint32_t blocks)
{
    const std::size_t nodes = blocks < capacity_ ? blocks : capacity_;
    nodes_.reserve(nodes);
    blockOfSlot_.reserve(nodes);
    usedSincePass_.reserve(nodes);
    if (capacity_ > 0)
        slotOfBlock_.reserve(std::size_t{1} + (blocks < kHighestCachedBlock ? blocks : kHighestCachedBlock));
}

const NdxBlock* NodeCache::find(std::uint32_t block)
{
    if (block >= slotOfBlock_.size())
        return nullptr;
    const std::uint32_t slot = slotOfBlock_[block];
    if (slot == kNoSlot)
        return nullptr;
    PrefetchNode(nodes_[slot]);
    usedSincePass_[slot] = 1;
    return &nodes_[slot];
}

// A fresh slot while the cache grows, afterwards the one the clock hand frees. A node
// enters unmarked: only a second use shows that walks come back to it, and a leaf that a
// search reached once must not push out the upper levels that every search passes.
std::uint32_t NodeCache::slotFor(std::uint32_t block)
{
    std::uint32_t slot = 0;
    if (nodes_.size() < capacity_) {
        slot = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
        blockOfSlot_.push_back(block);
        usedSincePass_.push_back(0);
    } else {
        while (usedSincePass_[hand_] != 0) {
            usedSincePass_[hand_] = 0;
            hand_ = (hand_ + 1) % nodes_.size();
        }
        slot = static_cast<std::uint32_t>(hand_);
        hand_ = (hand_ + 1) % nodes_.size();
        slotOfBlock_[blockOfSlot_[slot]] = kNoSlot;
        blockOfSlot_[slot] = block;
        usedSincePass_[slot] = 0;
    }
    slotOfBlock_[block] = slot;
    return slot;
}

void NodeCache::store(std::uint32_t block, const NdxBlock& bytes)
{
    if (capacity_ == 0 || block > kHighestCachedBlock)
        return;
    if (block >= slotOfBlock_.size())
        slotOfBlock_.resize(static_cast<std::size_t>(block) + 1, kNoSlot);
    std::uint32_t slot = slotOfBlock_[block];
    if (slot == kNoSlot)
        slot = slotFor(block);
    else
        usedSincePass_[slot] = 1;
    nodes_[slot] = bytes;
}

void NodeCache::clear()
{
    slotOfBlock_.clear();
    nodes_.clear();
    blockOfSlot_.clear();
    usedSincePass_.clear();
    hand_ = 0;
}

} // namespace xbase
