/*
 * Checks an NDX file byte by byte. The 512-byte anchor block holds fields at fixed offsets, and
 * its trailer is trusted only when a complemented copy of the count matches. Builds fill leaves
 * with 31 numeric keys before adding a root, while an insert into a full leaf splits it evenly.
 * Navigation runs across node boundaries in both directions. Indexes are built with the shared
 * numeric helpers and read back with the little-endian readers below or with the check module's
 * tree walk.
 */
#include <gtest/gtest.h>

#include "ndx_test_support.h"
#include "support/engine_state_guard.h"
#include "support/temp_dir.h"
#include "xbase/ndx/check.h"

using namespace xbase;
using namespace ndxtest;

namespace {

// The top byte is widened to 32 bits before the shift by 24, so a byte of 0x80 or more does not
// shift into the sign of an int.
std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t Le16(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

class NdxLayout : public testsupport::EngineTest {
protected:
    testsupport::TempDir dir;
};

} // namespace

TEST_F(NdxLayout, AnchorBytesFollowThePublicLayout)
{
    NdxAnchor anchor;
    // The key shape fixes the entry size and the node capacity: 12 key bytes plus 8 give a 20-byte
    // entry (offset 18), and 504 bytes per node hold 25 such entries (offset 14).
    anchor.setKeyShape('C', 12);
    anchor.root = 7;
    anchor.nextFree = 9;
    anchor.unique = true;
    anchor.expression = "Dtos(Datum) + Str(AbleseNr,4,0)";
    anchor.recordCount = 1234;
    anchor.tableName = "STROM.DBF";
    const NdxBlock block = anchor.toBlock();
    const std::vector<unsigned char> b(block.begin(), block.end());
    EXPECT_EQ(Le32(b, 0), 7u);
    EXPECT_EQ(Le32(b, 4), 9u);
    // A character key leaves byte 8 at 0; the numeric anchor below reports keyType 1.
    EXPECT_EQ(b[8], 0);
    EXPECT_EQ(b[9], 'C');
    EXPECT_EQ(Le16(b, 12), 12);
    EXPECT_EQ(Le16(b, 14), 25);   // 504 div 20
    EXPECT_EQ(Le16(b, 16), 0);
    EXPECT_EQ(Le16(b, 18), 20);
    // Byte 23 carries the unique flag.
    EXPECT_EQ(b[23], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[24])), anchor.expression);
    // The expression is zero-terminated, and every byte after it up to the trailer at 488 must be
    // zero.
    for (std::size_t i = 24 + anchor.expression.size(); i < 488; ++i)
        ASSERT_EQ(b[i], 0) << i;
    // The trailer stores the record count twice, complemented at 488 and plain at 492, so that a
    // damaged copy can be recognised.
    EXPECT_EQ(Le32(b, 488), ~1234u);
    EXPECT_EQ(Le32(b, 492), 1234u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[496])), "STROM.DBF");

    NdxAnchor numeric;
    numeric.setKeyShape('N', 8);
    EXPECT_EQ(numeric.entrySize, 16);
    // For numeric keys, 8 key bytes plus 8 make 16 per entry, and 504 / 16 = 31.5 truncates to 31
    // keys per node.
    EXPECT_EQ(numeric.keysPerNode, 31);
    EXPECT_EQ(numeric.keyType, 1);
}

TEST_F(NdxLayout, TrailerCountsOnlyWhenItsComplementMatches)
{
    NdxAnchor anchor = NumericAnchor();
    anchor.recordCount = 42;
    NdxBlock block = anchor.toBlock();
    EXPECT_EQ(NdxAnchor::fromBlock(block).recordCount, 42);
    EXPECT_EQ(NdxAnchor::fromBlock(block).tableName, "TEST.DBF");
    // Flipping a single bit of the complement is enough to make the trailer untrusted. The count
    // then reads as -1 and the table name as empty.
    block[488] ^= 1;
    const NdxAnchor broken = NdxAnchor::fromBlock(block);
    EXPECT_FALSE(broken.trailerValid);
    EXPECT_EQ(broken.recordCount, -1);
    EXPECT_EQ(broken.tableName, "");
}

// The header keeps 12 characters of the table's name; the rest of a longer name is not
// held against the index.
TEST_F(NdxLayout, TrailerNamesItsTableAsFarAsTheHeaderKeepsTheName)
{
    // The cases show that directory and letter case never matter. A name longer than 12 characters
    // matches only a name that agrees in those first 12, while a short name must match completely.
    const struct {
        std::string writtenFor;
        std::string table;
        bool names;
    } cases[] = {
        {"stromverbrauch.dbf", "/daten/stromverbrauch.dbf", true},
        {"stromverbrauch.dbf", "STROMVERBRAUCH.DBF", true},
        {"wasserverbrauch.dbf", "wasserverbrauch.dbf", true},
        {"stromverbrauch.dbf", "gasverbrauch.dbf", false},
        {"stromverbrauch.dbf", "strom.dbf", false},
        {"strom.dbf", "/daten/STROM.DBF", true},
        {"strom.dbf", "strom2.dbf", false},
        {"strom.dbf", "stromverbrauch.dbf", false},
    };
    for (const auto& c : cases) {
        NdxAnchor anchor = NumericAnchor();
        anchor.recordCount = 3;
        anchor.tableName = c.writtenFor;
        const NdxAnchor read = NdxAnchor::fromBlock(anchor.toBlock());
        EXPECT_EQ(read.namesTable(c.table), c.names) << c.writtenFor << " / " << c.table;
    }
}

TEST_F(NdxLayout, EmptyIndexIsOneEmptyLeafInA1024ByteFile)
{
    const std::string path = dir.file("e.ndx");
    // An empty build writes the anchor in block 0 and one empty leaf in block 1, so root 1, next
    // free 2 and 2 × 512 = 1024 bytes.
    const NdxAnchor anchor = BuildNumericIndex(path, 0);
    const auto bytes = testsupport::ReadBytes(path);
    ASSERT_EQ(bytes.size(), 1024u);
    EXPECT_EQ(anchor.root, 1u);
    EXPECT_EQ(anchor.nextFree, 2u);
    // Block 1 is read with an entry size of 16, the size of a numeric entry.
    EXPECT_EQ(ReadNode(bytes, 1, 16).count(), 0);
}

TEST_F(NdxLayout, ThirtyOneKeysFillOneLeafThirtyTwoMakeTwoLeavesAndARoot)
{
    const std::string full = dir.file("31.ndx");
    NdxAnchor anchor = BuildNumericIndex(full, 31);
    EXPECT_EQ(anchor.root, 1u);
    EXPECT_EQ(anchor.nextFree, 2u);
    EXPECT_EQ(ReadNode(testsupport::ReadBytes(full), 1, 16).count(), 31);

    const std::string split = dir.file("32.ndx");
    // The 32nd key opens leaf 2, and the root is written after both leaves at block 3, so the file
    // is 4 blocks long and next free is 4.
    anchor = BuildNumericIndex(split, 32);
    const auto bytes = testsupport::ReadBytes(split);
    EXPECT_EQ(anchor.root, 3u);
    EXPECT_EQ(anchor.nextFree, 4u);
    EXPECT_EQ(bytes.size(), 4u * 512);
    const NdxNode leaf1 = ReadNode(bytes, 1, 16);
    const NdxNode leaf2 = ReadNode(bytes, 2, 16);
    const NdxNode root = ReadNode(bytes, 3, 16);
    EXPECT_EQ(leaf1.count(), 31);
    EXPECT_EQ(leaf2.count(), 1);
    // A child pointer of 0 marks a leaf entry and a record number of 0 marks an inner entry. The
    // root's key, 31, is the highest key in its left child.
    EXPECT_EQ(leaf1.child(0), 0u);
    EXPECT_EQ(leaf1.recNo(30), 31u);
    EXPECT_EQ(root.count(), 1);
    EXPECT_EQ(root.child(0), 1u);
    EXPECT_EQ(root.recNo(0), 0u);
    EXPECT_EQ(KeyValue(root, 0), 31.0);
    EXPECT_EQ(root.child(1), 2u);   // the right-most pointer, without a key
}

TEST_F(NdxLayout, AppendingA32ndKeySplitsTheFullLeafSixteenToSixteen)
{
    const std::string path = dir.file("s.ndx");
    BuildNumericIndex(path, 31);
    auto index = OpenNumericIndex(path);
    // Inserting into a full leaf divides it 16 to 16, unlike a build, which leaves 31 and 1. The
    // root's key, 16, is again the highest key on the left.
    ASSERT_TRUE(index->insertKey(EncodeNumberKey(32), 32));
    ASSERT_TRUE(index->writeAnchor());
    EXPECT_EQ(index->anchor.root, 3u);
    EXPECT_EQ(index->anchor.nextFree, 4u);
    const auto bytes = testsupport::ReadBytes(path);
    const NdxNode left = ReadNode(bytes, 1, 16);
    const NdxNode right = ReadNode(bytes, 2, 16);
    const NdxNode root = ReadNode(bytes, 3, 16);
    EXPECT_EQ(left.count(), 16);
    EXPECT_EQ(right.count(), 16);
    EXPECT_EQ(KeyValue(right, 0), 17.0);
    EXPECT_EQ(root.count(), 1);
    EXPECT_EQ(KeyValue(root, 0), 16.0);
    EXPECT_EQ(root.child(0), 1u);
    EXPECT_EQ(root.child(1), 2u);
}

// Levels that fill up and pass their node upwards leave the last leaf hanging from a
// higher level; the walk still sees every key once, in order.
TEST_F(NdxLayout, LargerBuildsHaveEveryKeyOnceInOrderAndEveryBlockReachable)
{
    // 961 keys fill exactly 31 leaves; 993 keys fill 32 leaves and leave one key over, the hanging
    // case described above; 40000 keys need more than one inner level.
    for (int count : {31 * 31, 31 * 32 + 1, 40000}) {
        const std::string path = dir.file("big" + std::to_string(count) + ".ndx");
        const NdxAnchor anchor = BuildNumericIndex(path, count);
        OsFile file;
        ASSERT_EQ(file.open(path, ShareMode::Exclusive), 0);
        const KeyFormat format{'N', 8};
        const TreeWalk walk = WalkIndexTree(file, anchor, format, true, count);
        EXPECT_TRUE(walk.problems.empty()) << count << ": " << walk.problems.front();
        ASSERT_EQ(walk.entries.size(), static_cast<std::size_t>(count));
        // The build gives record n the n-th key in ascending order, so the walk must deliver
        // record n at position n - 1.
        for (int n = 1; n <= count; ++n)
            ASSERT_EQ(walk.entries[static_cast<std::size_t>(n - 1)].recNo, static_cast<std::uint32_t>(n));
    }
}

TEST_F(NdxLayout, NavigationWalksBothWaysAcrossNodeBoundaries)
{
    const std::string path = dir.file("nav.ndx");
    BuildNumericIndex(path, 1000);
    auto index = OpenNumericIndex(path);
    std::int32_t expected = 1;
    // first and next return 0 once past the last entry, and that also sets eof; last, prior and
    // bof work the same way backwards.
    for (std::int32_t r = index->first(); r != 0; r = index->next())
        ASSERT_EQ(r, expected++);
    EXPECT_EQ(expected, 1001);
    EXPECT_TRUE(index->eof);
    expected = 1000;
    for (std::int32_t r = index->last(); r != 0; r = index->prior())
        ASSERT_EQ(r, expected--);
    EXPECT_EQ(expected, 0);
    EXPECT_TRUE(index->bof);
    // No key equals 500.5, so seek stops at the first larger key, 501, which belongs to record
    // 501.
    ASSERT_TRUE(index->seek(EncodeNumberKey(500.5)));
    EXPECT_EQ(index->currentRecNo(), 501);
}
