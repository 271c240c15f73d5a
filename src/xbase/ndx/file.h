#pragma once
// The two kinds of 512-byte blocks of an NDX file: the anchor (block 0) and the tree
// nodes, with their byte layout, and the checks that keep a damaged file from leading
// reads or writes astray.

#include <array>
#include <cstdint>
#include <string>

namespace xbase {

constexpr int kNdxBlockSize = 512;
constexpr int kMaxKeyLength = 100;
constexpr int kMaxExpressionLength = 100;
using NdxBlock = std::array<std::uint8_t, kNdxBlockSize>;

inline std::uint32_t GetLe32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::uint16_t GetLe16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void PutLe32(std::uint8_t* p, std::uint32_t v);
void PutLe16(std::uint8_t* p, std::uint16_t v);

// Characters, dates and the two kinds of numbers: the only types an index key can have.
constexpr bool IsKeyTypeLetter(char type)
{
    return type == 'C' || type == 'D' || type == 'F' || type == 'N';
}

struct NdxAnchor {
    std::uint32_t root = 1;
    std::uint32_t nextFree = 2;
    char typeLetter = 'C';
    std::uint16_t keyLength = 0;
    std::uint16_t keysPerNode = 0;
    std::uint16_t keyType = 0;        // 0 character, 1 numeric and date
    std::uint16_t entrySize = 0;
    bool unique = false;
    std::string expression;
    bool trailerValid = false;
    std::int32_t recordCount = -1;
    std::string tableName;

    // Entry size, keys per node and key type from the key length and type letter.
    void setKeyShape(char letter, int length);
    NdxBlock toBlock() const;
    // Reads every field; the trailer only counts when its complement matches.
    static NdxAnchor fromBlock(const NdxBlock& block);
    // Whether the trailer names the table of this file name, judged on the first 12
    // characters, all the header keeps of a name.
    bool namesTable(const std::string& tableFileName) const;
    // Empty when the anchor is sound; otherwise what is wrong with it.
    std::string problem(std::uint64_t fileSize) const;
};

// Read access to the entries of a node held elsewhere (a node cache, a node read into
// memory). In an interior node the slot after the last entry holds one more child, the
// right-most.
class NdxNodeView {
public:
    NdxNodeView(const std::uint8_t* bytes, int entrySize) : bytes_(bytes), entrySize_(entrySize) {}

    int count() const { return static_cast<std::int16_t>(GetLe16(bytes_)); }
    bool isLeaf() const { return child(0) == 0; }
    std::uint32_t child(int i) const { return GetLe32(entry(i)); }
    std::uint32_t recNo(int i) const { return GetLe32(entry(i) + 4); }
    const std::uint8_t* key(int i) const { return entry(i) + 8; }
    const std::uint8_t* entry(int i) const { return bytes_ + 4 + static_cast<std::size_t>(i) * entrySize_; }
    const std::uint8_t* bytes() const { return bytes_; }

private:
    const std::uint8_t* bytes_;
    int entrySize_;
};

// One tree node as raw bytes, with typed access to its entries.
class NdxNode {
public:
    NdxNode() { bytes.fill(0); }
    explicit NdxNode(int entrySize) : entrySize_(entrySize) { bytes.fill(0); }

    NdxBlock bytes;

    void setEntrySize(int size) { entrySize_ = size; }
    NdxNodeView view() const { return {bytes.data(), entrySize_}; }
    int count() const { return view().count(); }
    void setCount(int n) { PutLe16(bytes.data(), static_cast<std::uint16_t>(n)); }
    bool isLeaf() const { return view().isLeaf(); }

    std::uint32_t child(int i) const { return view().child(i); }
    void setChild(int i, std::uint32_t block) { PutLe32(entry(i), block); }
    std::uint32_t recNo(int i) const { return view().recNo(i); }
    const std::uint8_t* key(int i) const { return view().key(i); }
    // Writes child, record number and key (key length bytes) of slot i, zero padded.
    void setEntry(int i, std::uint32_t childBlock, std::uint32_t recNo, const std::uint8_t* key,
                  int keyLength);
    void clear() { bytes.fill(0); }
    // Moves the keyed entries from slot at onwards one place up / down; the right-most
    // child of an interior node is the caller's business.
    void openSlot(int at);
    void closeSlot(int at);

    std::uint8_t* entry(int i) { return bytes.data() + 4 + static_cast<std::size_t>(i) * entrySize_; }
    const std::uint8_t* entry(int i) const { return view().entry(i); }

private:
    int entrySize_ = 16;
};

} // namespace xbase
