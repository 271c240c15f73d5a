// Walking an NDX tree: leftmost and rightmost descents, stepping to the neighbouring
// leaf across node boundaries, and the search for the first key not below a given key.
// A damaged tree (child pointers out of the file, back up the path, too deep) ends the
// walk with error 222 instead of looping.

#include <cstddef>
#include <cstring>

#include "xbase/ndx/index.h"

namespace xbase {

namespace {

// Far deeper than any index of 2^32 blocks can be; a longer path means a cycle.
constexpr std::size_t kMaxDepth = 40;

// Binary search over the node's keys. Character keys are compared as the bytes they are
// stored as, straight away; numbers by their value.
int FirstNotBelow(const KeyFormat& format, const NdxNodeView& node, const std::string& key)
{
    const auto* wanted = reinterpret_cast<const std::uint8_t*>(key.data());
    const auto length = static_cast<std::size_t>(format.keyLength);
    const bool bytewise = format.isCharacter();
    int lo = 0;
    int hi = node.count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const std::uint8_t* stored = node.key(mid);
        const int order = bytewise ? CompareKeyBytes(stored, wanted, length) : CompareKeys(format, stored, wanted);
        if (order < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

} // namespace

bool NdxIndex::childOf(const NdxNodeView& node, int slot, std::uint32_t& child, const char* operation)
{
    child = node.child(slot);
    for (const PathStep& step : path) {
        if (step.block == child) {
            reportDamage("(Zyklus bei Knoten " + std::to_string(child) + ")", operation);
            return false;
        }
    }
    if (path.size() >= kMaxDepth) {
        reportDamage("(Baum zu tief)", operation);
        return false;
    }
    return true;
}

void NdxIndex::keepLeaf(const NdxNodeView& node)
{
    leaf_.setEntrySize(anchor.entrySize);
    std::memcpy(leaf_.bytes.data(), node.bytes(), kNdxBlockSize);
}

bool NdxIndex::descend(std::uint32_t block, bool toRight)
{
    for (;;) {
        const std::optional<NdxNodeView> node = viewNode(block);
        if (!node)
            return false;
        if (node->isLeaf()) {
            path.push_back({block, toRight ? node->count() - 1 : 0});
            keepLeaf(*node);
            return true;
        }
        const int slot = toRight ? node->count() : 0;
        path.push_back({block, slot});
        if (!childOf(*node, slot, block, "GetNode"))
            return false;
    }
}

// Leaves the current leaf and enters the next (or previous) subtree; false when the
// walk has passed the last (first) leaf or failed.
bool NdxIndex::stepUpAndOver(bool forward)
{
    path.pop_back();
    while (!path.empty()) {
        const std::optional<NdxNodeView> node = viewNode(path.back().block);
        if (!node)
            return false;
        const int slot = path.back().pos + (forward ? 1 : -1);
        if (slot >= 0 && slot <= node->count()) {
            path.back().pos = slot;
            std::uint32_t child = 0;
            return childOf(*node, slot, child, "GetNode") && descend(child, !forward);
        }
        path.pop_back();
    }
    return false;
}

bool NdxIndex::positionAtEnd()
{
    path.clear();
    if (!descend(anchor.root, true))
        return false;
    path.back().pos = leaf_.count();
    return true;
}

// A leaf entry always names a record; record number 0 means an interior node posing as a
// leaf (its first child pointer lost).
std::int32_t NdxIndex::entryRecNo()
{
    const std::uint32_t recNo = leaf_.recNo(path.back().pos);
    if (recNo == 0 || recNo > 0x7FFFFFFFu) {
        reportDamage("(Datensatznummer " + std::to_string(recNo) + ")", "GetNode");
        return 0;
    }
    return static_cast<std::int32_t>(recNo);
}

std::int32_t NdxIndex::first()
{
    path.clear();
    bof = eof = false;
    if (!descend(anchor.root, false)) {
        path.clear();
        bof = eof = true;
        return 0;
    }
    while (path.back().pos >= leaf_.count()) {
        if (!stepUpAndOver(true)) {
            bof = eof = true;
            positionAtEnd();
            return 0;
        }
    }
    return entryRecNo();
}

std::int32_t NdxIndex::last()
{
    path.clear();
    bof = eof = false;
    if (!descend(anchor.root, true)) {
        path.clear();
        bof = eof = true;
        return 0;
    }
    while (path.back().pos < 0) {
        if (!stepUpAndOver(false)) {
            bof = eof = true;
            positionAtEnd();
            return 0;
        }
    }
    return entryRecNo();
}

std::int32_t NdxIndex::next()
{
    if (path.empty() || eof)
        return 0;
    bof = false;
    if (++path.back().pos < leaf_.count())
        return entryRecNo();
    while (path.empty() || path.back().pos >= leaf_.count()) {
        if (!stepUpAndOver(true)) {
            eof = true;
            positionAtEnd();
            return 0;
        }
    }
    return entryRecNo();
}

std::int32_t NdxIndex::prior()
{
    if (path.empty())
        return 0;
    if (eof) {
        eof = false;
        return last();
    }
    if (--path.back().pos >= 0)
        return entryRecNo();
    while (path.empty() || path.back().pos < 0) {
        if (!stepUpAndOver(false)) {
            first();
            bof = true;
            return 0;
        }
    }
    return entryRecNo();
}

bool NdxIndex::descend(const std::string& key)
{
    walkFailed = true;
    path.clear();
    bof = eof = false;
    std::uint32_t block = anchor.root;
    for (;;) {
        const std::optional<NdxNodeView> node = viewNode(block);
        if (!node) {
            path.clear();
            bof = eof = true;
            return false;
        }
        const int slot = FirstNotBelow(format, *node, key);
        path.push_back({block, slot});
        if (node->isLeaf()) {
            keepLeaf(*node);
            walkFailed = false;
            return true;
        }
        if (!childOf(*node, slot, block, "GetNode")) {
            path.clear();
            bof = eof = true;
            return false;
        }
    }
}

bool NdxIndex::seek(const std::string& key)
{
    if (!descend(key))
        return false;
    while (path.back().pos >= leaf_.count()) {
        if (!stepUpAndOver(true)) {
            eof = true;
            walkFailed = !positionAtEnd();
            return !walkFailed;
        }
    }
    walkFailed = false;
    return true;
}

bool NdxIndex::seekEntry(const std::string& key, std::uint32_t recNo)
{
    if (!seek(key))
        return false;
    const auto* wanted = reinterpret_cast<const std::uint8_t*>(key.data());
    while (!eof && CompareKeys(format, currentKey(), wanted) == 0) {
        if (leaf_.recNo(path.back().pos) == recNo)
            return true;
        if (next() == 0)
            break;
    }
    return false;
}

std::int32_t NdxIndex::currentRecNo()
{
    if (eof || path.empty() || path.back().pos < 0 || path.back().pos >= leaf_.count())
        return 0;
    return entryRecNo();
}

const std::uint8_t* NdxIndex::currentKey()
{
    return leaf_.key(path.back().pos);
}

} // namespace xbase
