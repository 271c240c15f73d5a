#pragma once
// Verifying an NDX file: the tree's structure on its own (every block reached once, key
// counts and child pointers sound, keys in order, interior keys the highest key of their
// subtree) and, against the table of the current work area, that every record's key is
// in the index exactly once and that the trailer matches the table.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "xbase/ndx/file.h"
#include "xbase/ndx/keys.h"
#include "xbase/base/os_file.h"

namespace xbase {

struct IndexEntry {
    std::string key;
    std::uint32_t recNo = 0;
};

struct TreeWalk {
    std::vector<std::string> problems;
    std::vector<IndexEntry> entries;   // leaf entries in tree order (when collected)
};

// Receives each node the walk has read whole with a key count that fits the node.
using NodeSink = std::function<void(std::uint32_t block, const NdxBlock& bytes)>;

// Walks the whole tree once without following any pointer twice. maxRecNo 0 skips the
// record number range check.
TreeWalk WalkIndexTree(OsFile& file, const NdxAnchor& anchor, const KeyFormat& format, bool collectEntries,
                       std::int32_t maxRecNo, const NodeSink& readNodes = nullptr);

// Problem lines for the index file against the table open in the current work area;
// empty when the index is sound.
std::vector<std::string> CheckIndex(const std::string& indexFile);

} // namespace xbase
