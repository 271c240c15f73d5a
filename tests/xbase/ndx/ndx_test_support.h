#pragma once
// Index files built straight from keys, without a table: for the layout, shape and
// damage tests of the NDX module.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "xbase/ndx/build.h"
#include "xbase/ndx/file.h"
#include "xbase/ndx/index.h"
#include "xbase/ndx/keys.h"

namespace ndxtest {

inline xbase::NdxAnchor NumericAnchor()
{
    xbase::NdxAnchor anchor;
    anchor.setKeyShape('N', 8);
    anchor.expression = "AbleseNr";
    anchor.recordCount = 0;
    anchor.tableName = "TEST.DBF";
    return anchor;
}

struct KeyEntry {
    std::string key;
    std::uint32_t recNo = 0;
};

// Writes the entries in the order given, as another program may have, and returns the
// anchor with root, next free block and record count filled in.
inline xbase::NdxAnchor WriteIndexOfEntries(const std::string& path, xbase::NdxAnchor anchor,
                                            const std::vector<KeyEntry>& entries, std::int32_t recordCount)
{
    xbase::OsFile file;
    EXPECT_EQ(file.create(path), 0);
    xbase::NdxTreeWriter writer(file, anchor, path);
    for (const KeyEntry& entry : entries)
        EXPECT_TRUE(writer.add(reinterpret_cast<const std::uint8_t*>(entry.key.data()), entry.recNo));
    EXPECT_TRUE(writer.finish());
    anchor.root = writer.root();
    anchor.nextFree = writer.nextFree();
    anchor.recordCount = recordCount;
    const xbase::NdxBlock block = anchor.toBlock();
    std::size_t done = 0;
    EXPECT_EQ(file.writeAt(0, block.data(), block.size(), &done), 0);
    return anchor;
}

// Writes an index of numeric keys 1..count (record n has key n) and returns its anchor.
inline xbase::NdxAnchor BuildNumericIndex(const std::string& path, int count)
{
    std::vector<KeyEntry> entries;
    for (int n = 1; n <= count; ++n)
        entries.push_back({xbase::EncodeNumberKey(n), static_cast<std::uint32_t>(n)});
    return WriteIndexOfEntries(path, NumericAnchor(), entries, count);
}

// An open index over a file made by BuildNumericIndex, outside any work area.
inline std::unique_ptr<xbase::NdxIndex> OpenNumericIndex(const std::string& path)
{
    auto index = std::make_unique<xbase::NdxIndex>();
    index->fileName = path;
    EXPECT_EQ(index->file.open(path, xbase::ShareMode::Exclusive), 0);
    xbase::NdxBlock block{};
    std::size_t done = 0;
    index->file.readAt(0, block.data(), block.size(), &done);
    index->anchor = xbase::NdxAnchor::fromBlock(block);
    index->format.typeLetter = 'N';
    index->format.keyLength = 8;
    return index;
}

inline xbase::NdxNode ReadNode(const std::vector<unsigned char>& bytes, std::uint32_t block, int entrySize)
{
    xbase::NdxNode node(entrySize);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(block) * 512, 512, node.bytes.begin());
    return node;
}

inline double KeyValue(const xbase::NdxNode& node, int i)
{
    return xbase::DecodeNumberKey(node.key(i));
}

} // namespace ndxtest
