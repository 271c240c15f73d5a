// Reads indexes built by MakeIndex with a small reader of its own, written only from the
// published NDX layout (anchor in block 0; nodes with a key count and entries of child,
// record number and key; the right-most child behind the last entry of an interior node),
// the way another dBASE program reads them. It must find every record's key in the leaves,
// in the order of the table's keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/engine_state_guard.h"
#include "support/temp_dir.h"
#include "xbase/dbf/dbf.h"
#include "xbase/expr/expr.h"
#include "xbase/ndx/ndx.h"
#include "xbase/base/os_file.h"
#include "xbase/table/table.h"

using namespace xbase;

namespace {

constexpr std::size_t kBlock = 512;

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

struct LeafEntry {
    std::string key;
    std::uint32_t recNo = 0;
};

// The foreign reader: walks the tree from the root, children left to right, and collects
// the leaf entries. Interior keys are checked to be the highest key of their subtree.
class ForeignNdxReader {
public:
    explicit ForeignNdxReader(std::vector<unsigned char> bytes) : bytes_(std::move(bytes))
    {
        keyLength_ = U16(bytes_, 12);
        entrySize_ = U16(bytes_, 18);
        maxKeys_ = U16(bytes_, 14);
    }

    std::vector<LeafEntry> leaves()
    {
        std::vector<LeafEntry> out;
        walk(U32(bytes_, 0), 0, out);
        return out;
    }

    int keyLength() const { return keyLength_; }
    int entrySize() const { return entrySize_; }
    int maxKeys() const { return maxKeys_; }
    int depth() const { return depth_; }

private:
    std::size_t entryAt(std::uint32_t block, int i) const { return block * kBlock + 4 + std::size_t(i) * entrySize_; }

    void walk(std::uint32_t block, int level, std::vector<LeafEntry>& out)
    {
        ASSERT_GT(block, 0u);
        ASSERT_LE((block + 1) * kBlock, bytes_.size()) << "block " << block << " lies outside the file";
        ASSERT_LT(level, 10) << "the tree is deeper than any index of this size";
        depth_ = std::max(depth_, level + 1);
        const int count = static_cast<std::int16_t>(U16(bytes_, block * kBlock));
        ASSERT_GE(count, 0);
        ASSERT_LE(count, maxKeys_);
        const bool interior = count > 0 ? U32(bytes_, entryAt(block, 0)) != 0 : false;
        for (int i = 0; i < count; ++i) {
            const std::size_t at = entryAt(block, i);
            const std::string key(bytes_.begin() + std::ptrdiff_t(at + 8), bytes_.begin() + std::ptrdiff_t(at + 8 + keyLength_));
            if (!interior) {
                out.push_back({key, U32(bytes_, at + 4)});
                continue;
            }
            walk(U32(bytes_, at), level + 1, out);
            ASSERT_FALSE(out.empty());
            EXPECT_EQ(out.back().key, key) << "interior key of block " << block << " is not its subtree's highest";
        }
        if (interior)
            walk(U32(bytes_, entryAt(block, count)), level + 1, out);   // the right-most child
    }

    std::vector<unsigned char> bytes_;
    int keyLength_ = 0;
    int entrySize_ = 0;
    int maxKeys_ = 0;
    int depth_ = 0;
};

std::vector<unsigned char> FileBytes(const std::string& path)
{
    OsFile file;
    EXPECT_EQ(file.open(path, ShareMode::Exclusive), 0);
    std::uint64_t size = 0;
    file.size(&size);
    std::vector<unsigned char> bytes(size);
    std::size_t done = 0;
    file.readAt(0, bytes.data(), bytes.size(), &done);
    return bytes;
}

// A numeric key as the format stores it: the IEEE double, least significant byte first.
double NumericKey(const std::string& key)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(key[std::size_t(i)]);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class NdxForeignReader : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        InstallParser();
        InstallNdx();
        TableDescriptor created;
        ASSERT_TRUE(CreateDbf(created, table, {{"NAME", 'C', 12, 0}, {"NUM", 'N', 7, 0}}));
        CloseDbf(created);
        ASSERT_TRUE(USE(table + " EXCLUSIVE"));
        // Distinct keys in a scattered physical order, so that key order is unambiguous.
        for (int n = 1; n <= kRecords; ++n) {
            const int value = (n * 7919) % 4001;
            names.push_back((n % 2 ? "Zaehler" : "zAEHLER") + std::to_string(10000 + value));
            numbers.push_back(value - 2000);
            ClearRecord();
            SetFieldText(1, names.back());
            SetFieldNumber(2, numbers.back());
            ASSERT_TRUE(Append());
        }
    }
    // Record numbers ordered by the given table key.
    template <typename Key>
    std::vector<std::uint32_t> RecordsOrderedBy(const std::vector<Key>& keys)
    {
        std::vector<std::uint32_t> order(keys.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<std::uint32_t>(i + 1);
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a - 1] < keys[b - 1]; });
        return order;
    }

    static std::vector<std::uint32_t> RecordsOf(const std::vector<LeafEntry>& entries)
    {
        std::vector<std::uint32_t> out;
        for (const LeafEntry& e : entries)
            out.push_back(e.recNo);
        return out;
    }

    static constexpr int kRecords = 1200;   // three levels for both key widths
    testsupport::TempDir dir;
    std::string table = dir.file("zaehler.dbf");
    std::vector<std::string> names;
    std::vector<int> numbers;
};

TEST_F(NdxForeignReader, NumericLeavesFollowTheTablesKeyOrder)
{
    const std::string ndx = dir.file("num.ndx");
    ASSERT_TRUE(MakeIndex(ndx, "NUM", nullptr, 0));
    ForeignNdxReader reader(FileBytes(ndx));
    EXPECT_EQ(reader.keyLength(), 8);
    EXPECT_EQ(reader.entrySize(), 16);
    EXPECT_EQ(reader.maxKeys(), 31);
    const std::vector<LeafEntry> entries = reader.leaves();
    EXPECT_EQ(reader.depth(), 3);
    EXPECT_EQ(RecordsOf(entries), RecordsOrderedBy(numbers));
    for (const LeafEntry& e : entries)
        ASSERT_EQ(NumericKey(e.key), numbers[e.recNo - 1]) << e.recNo;
}

TEST_F(NdxForeignReader, CharacterLeavesFollowTheTablesKeyOrderIgnoringCase)
{
    const std::string ndx = dir.file("name.ndx");
    ASSERT_TRUE(MakeIndex(ndx, "NAME", nullptr, 0));
    ForeignNdxReader reader(FileBytes(ndx));
    EXPECT_EQ(reader.keyLength(), 12);
    EXPECT_EQ(reader.entrySize(), 20);
    EXPECT_EQ(reader.maxKeys(), 25);
    std::vector<std::string> keys;
    for (std::string name : names) {
        name.resize(12, ' ');
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        keys.push_back(name);
    }
    const std::vector<LeafEntry> entries = reader.leaves();
    EXPECT_EQ(reader.depth(), 3);
    EXPECT_EQ(RecordsOf(entries), RecordsOrderedBy(keys));
    for (const LeafEntry& e : entries)
        ASSERT_EQ(e.key, keys[e.recNo - 1]) << e.recNo;
}

} // namespace
