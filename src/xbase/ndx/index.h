#pragma once
// One open NDX index: its file, the anchor, the key recipe (compiled expression or
// key-maker callback), the node cache and the current position as the path of nodes
// from the root to the current leaf entry.
// Navigation is in ndx_navigate.cpp, key insertion and removal in ndx_insert.cpp.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "xbase/ndx/ndx.h"
#include "xbase/ndx/cache.h"
#include "xbase/ndx/file.h"
#include "xbase/ndx/keys.h"
#include "xbase/base/os_file.h"

namespace xbase {

struct CompiledExpr;

struct PathStep {
    std::uint32_t block = 0;
    int pos = 0;            // leaf: entry; interior: child slot (count = right-most)
};

class NdxIndex {
public:
    NdxIndex() = default;
    ~NdxIndex();
    NdxIndex(const NdxIndex&) = delete;
    NdxIndex& operator=(const NdxIndex&) = delete;

    std::string fileName;
    OsFile file;
    NdxAnchor anchor;
    KeyFormat format;
    CompiledExpr* expr = nullptr;
    KeyMaker keyMaker;
    unsigned options = 0;
    int area = 0;
    int order = 0;
    NodeCache cache;
    std::vector<PathStep> path;
    bool bof = true;
    bool eof = true;
    std::string storedKey;        // the key before a Replace
    bool walkFailed = false;      // the last seek met a damaged tree (reported)

    // Block I/O; every failure is reported and answered with false (nullopt).
    bool readNode(std::uint32_t block, NdxNode& node);
    // The node for reading without a copy; valid until the next read or write of a node.
    std::optional<NdxNodeView> viewNode(std::uint32_t block);
    bool writeNode(std::uint32_t block, const NdxNode& node);
    bool writeAnchor();
    bool close();

    // The key of the current record of the area (the field buffer), or false after a report.
    bool buildKey(std::string& key, const char* operation);
    // A search key from user text (Find): full key length, padded with zero bytes or,
    // for an exact search, blanks. searchLength receives the bytes that must match.
    std::string searchKey(std::string_view text, bool exact, int& searchLength) const;

    // Navigation: record number of the entry reached, 0 at index BOF / EOF or on damage.
    std::int32_t first();
    std::int32_t last();
    std::int32_t next();
    std::int32_t prior();
    // Positions on the first entry whose key is >= key; false when the walk failed.
    bool seek(const std::string& key);
    // Descends to the leaf that key belongs to, at its first entry >= key, which may be the
    // slot behind the leaf's last entry; false when the walk failed.
    bool descend(const std::string& key);
    // Positions on the entry of key and record number; false when it is not there.
    bool seekEntry(const std::string& key, std::uint32_t recNo);
    std::int32_t currentRecNo();
    const std::uint8_t* currentKey();

    // Maintenance.
    bool insertKey(const std::string& key, std::uint32_t recNo);
    bool removeKey(const std::string& key, std::uint32_t recNo);
    bool nameNewHighest(const std::string& key, std::uint32_t recNo);

    void reportDamage(const std::string& detail, const char* operation);

private:
    bool descend(std::uint32_t block, bool toRight);
    bool stepUpAndOver(bool forward);
    bool childOf(const NdxNodeView& node, int slot, std::uint32_t& child, const char* operation);
    bool readNodeFromFile(std::uint32_t block, NdxBlock& bytes);
    void keepLeaf(const NdxNodeView& node);
    bool positionAtEnd();
    std::int32_t entryRecNo();
    NdxNode leaf_;                 // the current leaf as last read
    NdxBlock scratch_{};           // a node read while the cache does not keep it
};

std::string QuotedKey(const std::string& key);

} // namespace xbase
