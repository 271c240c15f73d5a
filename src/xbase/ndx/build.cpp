/*
 * Turns index keys into byte strings that sort under memcmp and back again, and writes an index
 * tree bottom-up from keys added in ascending order. NdxTreeWriter keeps one unfinished node per
 * level. add fills the leaf; a full node is written to the next block number, and passUp puts its
 * block and highest key into the level above, which can cascade upward. finish writes what is
 * left, after which root and nextFree hold.
 */
#include "xbase/ndx/build.h"

#include <cstring>

#include "xbase/base/errors.h"
#include "xbase/ndx/keys.h"

namespace xbase {

namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

} // namespace

std::string OrderedKeyBytes(char typeLetter, const std::string& key)
{
    if (typeLetter == 'C')
        return key;
    // A numeric key is decoded to its value so that the byte order follows the number and not the
    // stored encoding.
    double value = DecodeNumberKey(reinterpret_cast<const std::uint8_t*>(key.data()));
    if (value == 0)
        value = 0;   // -0 and +0 are the same key
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Positive doubles get the sign bit set and negatives have every bit flipped, so a larger
    // value gives a larger unsigned pattern. For example, 1.0 (0x3FF0000000000000) becomes
    // 0xBFF0000000000000 and -1.0 becomes 0x400FFFFFFFFFFFFF.
    bits = (bits & kSignBit) ? ~bits : (bits | kSignBit);
    std::string out(8, '\0');
    for (int i = 0; i < 8; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (56 - 8 * i)) & 0xFF);
    return out;
}

std::string StoredKeyBytes(char typeLetter, const std::uint8_t* ordered, int keyLength)
{
    if (typeLetter == 'C')
        return std::string(reinterpret_cast<const char*>(ordered), static_cast<std::size_t>(keyLength));
    std::uint64_t bits = 0;
    // A numeric ordered key is always read as 8 bytes, whatever keyLength says.
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | ordered[i];
    // This undoes OrderedKeyBytes: a set sign bit marks a value that was positive.
    bits = (bits & kSignBit) ? (bits & ~kSignBit) : ~bits;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return EncodeNumberKey(value);
}

NdxTreeWriter::NdxTreeWriter(OsFile& file, const NdxAnchor& anchor, std::string fileName)
    : file_(file), fileName_(std::move(fileName)), keyLength_(anchor.keyLength), entrySize_(anchor.entrySize),
      maxKeys_(anchor.keysPerNode)
{
}

NdxTreeWriter::Level& NdxTreeWriter::level(std::size_t n)
{
    while (levels_.size() <= n)
        levels_.push_back({NdxNode(entrySize_), {}});
    return levels_[n];
}

bool NdxTreeWriter::write(NdxNode& node, std::uint32_t& block)
{
    // Blocks are numbered in write order from 1, so nextBlock_ ends as the first block past the
    // tree.
    block = nextBlock_++;
    std::size_t done = 0;
    const ErrorCode rc = file_.writeAt(static_cast<std::uint64_t>(block) * kNdxBlockSize, node.bytes.data(),
                                       kNdxBlockSize, &done);
    if (rc != 0 || done != kNdxBlockSize) {
        ReportError(rc != 0 ? rc : errc::kDiskWriteError, "Fehler beim Schreiben der Index-Datei: " + fileName_ + " [SeekAndWrite]");
        return false;
    }
    node.clear();
    return true;
}

bool NdxTreeWriter::add(const std::uint8_t* key, std::uint32_t recNo)
{
    Level& leaf = level(0);
    if (leaf.node.count() == maxKeys_) {
        std::uint32_t block = 0;
        // The key is copied before passUp, because passUp can grow levels_ and move the Level that
        // leaf refers to.
        const std::string highest = leaf.highest;
        if (!write(leaf.node, block) || !passUp(1, block, highest))
            return false;
    }
    // Looked up again for the same reason: after passUp, leaf may refer to moved memory.
    Level& current = level(0);
    const int n = current.node.count();
    current.node.setEntry(n, 0, recNo, key, keyLength_);
    current.node.setCount(n + 1);
    current.highest.assign(reinterpret_cast<const char*>(key), static_cast<std::size_t>(keyLength_));
    return true;
}

bool NdxTreeWriter::passUp(std::size_t n, std::uint32_t block, const std::string& highest)
{
    Level& parent = level(n);
    const int count = parent.node.count();
    if (count < maxKeys_) {
        parent.node.setEntry(count, block, 0, reinterpret_cast<const std::uint8_t*>(highest.data()), keyLength_);
        parent.node.setCount(count + 1);
        parent.highest = highest;
        return true;
    }
    // A full parent takes the new child after its last key as its right-most pointer and is
    // written. Its highest key, which is that child's highest, then goes one level up.
    PutLe32(parent.node.entry(count), block);
    std::uint32_t written = 0;
    return write(parent.node, written) && passUp(n + 1, written, highest);
}

bool NdxTreeWriter::finish()
{
    std::uint32_t block = 0;
    if (!write(level(0).node, block))
        return false;
    for (std::size_t n = 1; n < levels_.size(); ++n) {
        NdxNode& node = levels_[n].node;
        if (node.count() == 0)
            continue;
        // Each partly filled node gets the block written just below it as its right-most child.
        // Empty levels are skipped and the block carries on upward.
        PutLe32(node.entry(node.count()), block);
        if (!write(node, block))
            return false;
    }
    root_ = block;
    return true;
}

} // namespace xbase
