// Adding and removing single keys. A node that overflows is split: the existing node
// keeps the first count - count div 2 entries, a new block takes the rest; in an
// interior node the last entry of the left part moves up, its child becoming the left
// node's right-most child. The separator and the new block go into the parent the same
// way, and a split root gets a new root above it. Interior keys stay the highest key of
// their subtree, also when a leaf loses its last entry.

#include <cstring>
#include <optional>
#include <vector>

#include "xbase/base/errors.h"
#include "xbase/ndx/index.h"

namespace xbase {

namespace {

// A node taken apart so that entries can be inserted past the block's capacity.
struct NodeEntries {
    bool leaf = true;
    std::vector<std::string> keys;
    std::vector<std::uint32_t> recNos;     // leaves
    std::vector<std::uint32_t> children;   // interior: one more than keys
};

NodeEntries Unpack(const NdxNode& node, int keyLength)
{
    NodeEntries e;
    e.leaf = node.isLeaf();
    const int n = node.count();
    for (int i = 0; i < n; ++i) {
        e.keys.emplace_back(reinterpret_cast<const char*>(node.key(i)), static_cast<std::size_t>(keyLength));
        if (e.leaf)
            e.recNos.push_back(node.recNo(i));
        else
            e.children.push_back(node.child(i));
    }
    if (!e.leaf)
        e.children.push_back(node.child(n));
    return e;
}

NdxNode Pack(const NodeEntries& e, int entrySize, int keyLength)
{
    NdxNode node(entrySize);
    const int n = static_cast<int>(e.keys.size());
    node.setCount(n);
    for (int i = 0; i < n; ++i) {
        const auto* key = reinterpret_cast<const std::uint8_t*>(e.keys[static_cast<std::size_t>(i)].data());
        if (e.leaf)
            node.setEntry(i, 0, e.recNos[static_cast<std::size_t>(i)], key, keyLength);
        else
            node.setEntry(i, e.children[static_cast<std::size_t>(i)], 0, key, keyLength);
    }
    if (!e.leaf)
        PutLe32(node.entry(n), e.children[static_cast<std::size_t>(n)]);
    return node;
}

template <typename T>
std::vector<T> Slice(const std::vector<T>& v, std::size_t from, std::size_t to)
{
    return std::vector<T>(v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to));
}

struct SplitResult {
    NodeEntries left;
    NodeEntries right;
    std::string separator;
};

SplitResult Split(const NodeEntries& full)
{
    const std::size_t n = full.keys.size();
    const std::size_t keep = n - n / 2;
    SplitResult s;
    s.left.leaf = s.right.leaf = full.leaf;
    s.separator = full.keys[keep - 1];
    if (full.leaf) {
        s.left.keys = Slice(full.keys, 0, keep);
        s.left.recNos = Slice(full.recNos, 0, keep);
        s.right.keys = Slice(full.keys, keep, n);
        s.right.recNos = Slice(full.recNos, keep, n);
    } else {
        s.left.keys = Slice(full.keys, 0, keep - 1);
        s.left.children = Slice(full.children, 0, keep);
        s.right.keys = Slice(full.keys, keep, n);
        s.right.children = Slice(full.children, keep, n + 1);
    }
    return s;
}

} // namespace

// Inserts into the node at path level: a leaf takes (key, recNo) at slot pos; an interior
// node takes key with leftChild at slot pos, and slot pos + 1 then points to rightChild.
static bool InsertAtLevel(NdxIndex& index, std::size_t level, int pos, const std::string& key,
                          std::uint32_t recNo, std::uint32_t leftChild, std::uint32_t rightChild)
{
    const std::uint32_t block = index.path[level].block;
    const int keyLength = index.anchor.keyLength;
    const int entrySize = index.anchor.entrySize;
    NdxNode raw;
    if (!index.readNode(block, raw))
        return false;
    NodeEntries e = Unpack(raw, keyLength);
    if (pos < 0 || pos > static_cast<int>(e.keys.size())) {
        index.reportDamage("(Einfügeposition)", "AppendNewKey");
        return false;
    }
    e.keys.insert(e.keys.begin() + pos, key);
    if (e.leaf) {
        e.recNos.insert(e.recNos.begin() + pos, recNo);
    } else {
        e.children[static_cast<std::size_t>(pos)] = leftChild;
        e.children.insert(e.children.begin() + pos + 1, rightChild);
    }
    if (static_cast<int>(e.keys.size()) <= index.anchor.keysPerNode)
        return index.writeNode(block, Pack(e, entrySize, keyLength));

    const SplitResult s = Split(e);
    const std::uint32_t newBlock = index.anchor.nextFree++;
    if (!index.writeNode(block, Pack(s.left, entrySize, keyLength)) ||
        !index.writeNode(newBlock, Pack(s.right, entrySize, keyLength)))
        return false;
    if (level > 0)
        return InsertAtLevel(index, level - 1, index.path[level - 1].pos, s.separator, 0, block, newBlock);

    NodeEntries root;
    root.leaf = false;
    root.keys = {s.separator};
    root.children = {block, newBlock};
    const std::uint32_t rootBlock = index.anchor.nextFree++;
    if (!index.writeNode(rootBlock, Pack(root, entrySize, keyLength)))
        return false;
    index.anchor.root = rootBlock;
    return true;
}

static bool RaiseNewHighest(NdxIndex& index, std::size_t level, std::optional<std::string> highest);

bool NdxIndex::insertKey(const std::string& key, std::uint32_t recNo)
{
    const auto* wanted = reinterpret_cast<const std::uint8_t*>(key.data());
    if (anchor.unique) {
        // A unique index keeps the first of equal keys only.
        if (!seek(key))
            return false;
        if (!eof && CompareKeys(format, currentKey(), wanted) == 0)
            return true;
    }
    // The key goes into the leaf its descent reaches, even behind that leaf's last entry:
    // after removals a parent's key may stand above the leaf's highest key, and the next
    // leaf then holds keys below the new one.
    if (!descend(key))
        return false;
    // Equal keys stay in record order within the leaf. The run is not followed into the
    // next leaf: the key belongs to the leaf its descent reached.
    int& pos = path.back().pos;
    while (pos < leaf_.count() && CompareKeys(format, leaf_.key(pos), wanted) == 0 && leaf_.recNo(pos) < recNo)
        ++pos;
    const bool newHighest = pos == leaf_.count();
    bool done = InsertAtLevel(*this, path.size() - 1, pos, key, recNo, 0, 0);
    if (done && newHighest)
        done = nameNewHighest(key, recNo);
    path.clear();
    return done;
}

// A key that became its leaf's last entry was below the parent's key for that leaf (which
// stood above the leaf since keys were removed from it); the parent's key becomes the new
// key, so that every interior key is again the highest key of its subtree.
bool NdxIndex::nameNewHighest(const std::string& key, std::uint32_t recNo)
{
    // A split may have moved the entry into the new right-hand leaf.
    if (!seekEntry(key, recNo))
        return !walkFailed;
    if (path.back().pos != leaf_.count() - 1)
        return true;
    return RaiseNewHighest(*this, path.size() - 1, key);
}

// True when the subtree below block holds no key at all (a leaf emptied by removals, or
// an interior node without keys above such a leaf).
static bool SubtreeIsEmpty(NdxIndex& index, std::uint32_t block, std::size_t depth)
{
    NdxNode node;
    if (depth > index.path.size() + 1 || !index.readNode(block, node) || node.count() > 0)
        return false;
    return node.isLeaf() || SubtreeIsEmpty(index, node.child(0), depth + 1);
}

// After the highest entry of a leaf changed, the new highest key of each subtree that
// ended in that leaf replaces the old one in the nearest ancestor that names it. A node
// whose right-most subtree is empty ends with its last key, so when that key changes the
// ancestor naming the node changes as well.
static bool RaiseNewHighest(NdxIndex& index, std::size_t level, std::optional<std::string> highest)
{
    while (level > 0) {
        --level;
        const PathStep step = index.path[level];
        NdxNode parent;
        if (!index.readNode(step.block, parent))
            return false;
        if (step.pos < parent.count()) {
            if (!highest)
                return true;
            std::memcpy(parent.entry(step.pos) + 8, highest->data(), highest->size());
            if (!index.writeNode(step.block, parent))
                return false;
            if (step.pos != parent.count() - 1 || !SubtreeIsEmpty(index, parent.child(parent.count()), 0))
                return true;
            continue;
        }
        if (!highest && parent.count() > 0)
            highest = std::string(reinterpret_cast<const char*>(parent.key(parent.count() - 1)),
                                  index.anchor.keyLength);
    }
    return true;
}

bool NdxIndex::removeKey(const std::string& key, std::uint32_t recNo)
{
    if (!seekEntry(key, recNo)) {
        if (walkFailed || anchor.unique)
            return !walkFailed;
        ReportError(errc::kDamagedIndex, "Datensatz Nr. " + std::to_string(recNo) + " nicht im Index gefunden." + " [CompareKeys]");
        return false;
    }
    const std::size_t level = path.size() - 1;
    const int pos = path.back().pos;
    NdxNode node = leaf_;
    node.closeSlot(pos);
    const int remaining = node.count() - 1;
    node.setCount(remaining);
    std::memset(node.entry(remaining), 0, anchor.entrySize);
    if (!writeNode(path.back().block, node))
        return false;
    bool done = true;
    if (pos == remaining) {
        std::optional<std::string> highest;
        if (remaining > 0)
            highest = std::string(reinterpret_cast<const char*>(node.key(remaining - 1)), anchor.keyLength);
        done = RaiseNewHighest(*this, level, highest);
    }
    path.clear();
    return done;
}

} // namespace xbase
