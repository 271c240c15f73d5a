/*
 * Tests the node cache on its own and inside indexes. A lookup may miss but must never return
 * anything except the bytes last stored for that block. The cache holds no more blocks than its
 * capacity and keeps a block that is looked up before every store. It stores nothing when disabled
 * or above kHighestCachedBlock. A three-node cache under random churn must still let seek reach
 * the first of several equal keys, and two indexes on one table must each see their own changes
 * through Replace, Append and Reindex.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>

#include "ndx_test_support.h"
#include "support/engine_state_guard.h"
#include "support/temp_dir.h"
#include "xbase/dbf/dbf.h"
#include "xbase/expr/expr.h"
#include "xbase/ndx/cache.h"
#include "xbase/ndx/check.h"
#include "xbase/ndx/ndx.h"
#include "xbase/table/table.h"

using namespace xbase;
using namespace ndxtest;

namespace {

// A node whose bytes tell which block and which write they stand for.
NdxBlock Stamped(std::uint32_t block, std::uint32_t version)
{
    // The block number and the version sit at the front, and their XOR sits in the last byte, so
    // bytes from another block or an older write can never compare equal.
    NdxBlock bytes{};
    PutLe32(bytes.data(), block);
    PutLe32(bytes.data() + 4, version);
    bytes[511] = static_cast<std::uint8_t>(block ^ version);
    return bytes;
}

} // namespace

TEST(NdxNodeCache, AnswersOnlyWithTheLastBytesStoredForThatBlock)
{
    // Four slots for 20 blocks force constant eviction. A miss is always acceptable, but a hit
    // must match the latest version stored for that block.
    NodeCache cache(4);
    std::map<std::uint32_t, std::uint32_t> lastVersion;
    std::mt19937 random(12);
    for (std::uint32_t step = 1; step <= 5000; ++step) {
        const std::uint32_t block = 1 + random() % 20;
        if (random() % 2 == 0) {
            cache.store(block, Stamped(block, step));
            lastVersion[block] = step;
        } else if (const NdxBlock* held = cache.find(block)) {
            // A hit for a block that was never stored would be bytes the cache made up.
            ASSERT_TRUE(lastVersion.count(block)) << step;
            ASSERT_EQ(*held, Stamped(block, lastVersion[block])) << step;
        }
        // Every 500 steps, at most 4 of the 20 blocks may be found, the capacity given above.
        if (step % 500 == 0) {
            int heldBlocks = 0;
            for (std::uint32_t b = 1; b <= 20; ++b)
                heldBlocks += cache.find(b) != nullptr ? 1 : 0;
            ASSERT_LE(heldBlocks, 4) << step;
        }
    }
    // After clear, nothing is found, yet the cache still stores and finds new blocks.
    cache.clear();
    for (std::uint32_t b = 1; b <= 20; ++b)
        EXPECT_EQ(cache.find(b), nullptr) << b;
    cache.store(7, Stamped(7, 1));
    ASSERT_NE(cache.find(7), nullptr);
    EXPECT_EQ(*cache.find(7), Stamped(7, 1));
}

// Every search passes the root; leaves it reaches once must not push it out.
TEST(NdxNodeCache, KeepsTheRootWhileLeavesComeAndGo)
{
    NodeCache cache(4);
    // Block 1 plays the root and is looked up before each store, while each of the 198 leaves is
    // stored once and never looked up again.
    cache.store(1, Stamped(1, 1));
    for (std::uint32_t leaf = 2; leaf < 200; ++leaf) {
        ASSERT_NE(cache.find(1), nullptr) << leaf;
        cache.store(leaf, Stamped(leaf, 1));
    }
    EXPECT_NE(cache.find(1), nullptr);
    // The first leaf must already be gone, because 198 leaves passed through four slots.
    EXPECT_EQ(cache.find(2), nullptr);
}

TEST(NdxNodeCache, DisabledOrFarBlocksAreNeverKept)
{
    NodeCache disabled;
    // Once disabled, store keeps nothing, so every find misses.
    disabled.disable();
    disabled.store(3, Stamped(3, 1));
    EXPECT_EQ(disabled.find(3), nullptr);

    NodeCache cache;
    // The limit includes kHighestCachedBlock itself; only blocks above it are refused.
    const std::uint32_t far = NodeCache::kHighestCachedBlock + 1;
    cache.store(far, Stamped(far, 1));
    EXPECT_EQ(cache.find(far), nullptr);
    cache.store(NodeCache::kHighestCachedBlock, Stamped(NodeCache::kHighestCachedBlock, 1));
    EXPECT_NE(cache.find(NodeCache::kHighestCachedBlock), nullptr);
}

namespace {

class NdxSmallCache : public testsupport::EngineTest {
protected:
    testsupport::TempDir dir;
};

// Record numbers in index order from the first entry not below value while the key equals it.
std::set<std::uint32_t> RecordsFoundBySeek(NdxIndex& index, int value)
{
    // A failed seek yields {0}, which differs from every real result because record numbers start
    // at 1.
    std::set<std::uint32_t> found;
    const std::string key = EncodeNumberKey(value);
    if (!index.seek(key))
        return {0};
    // The first record comes from seek's own position. Collecting stops at eof, or at the first
    // key that differs from the value sought.
    for (std::int32_t recNo = index.currentRecNo(); recNo != 0 && !index.eof; recNo = index.next()) {
        if (DecodeNumberKey(index.currentKey()) != value)
            break;
        found.insert(static_cast<std::uint32_t>(recNo));
    }
    return found;
}

} // namespace

// Three cached nodes for a tree of two levels: nearly every walk evicts a node that the
// inserts and removals wrote through the cache moments before.
TEST_F(NdxSmallCache, SeeksAfterChurnReachTheFirstOfEqualKeysThroughEvictions)
{
    const std::string path = dir.file("s.ndx");
    BuildNumericIndex(path, 300);
    auto index = OpenNumericIndex(path);
    // The cache is swapped for a three-slot one before any churn, so every later insert, removal
    // and seek goes through it.
    index->cache = NodeCache(3);
    std::map<std::uint32_t, int> valueOf;
    for (std::uint32_t n = 1; n <= 300; ++n)
        valueOf[n] = static_cast<int>(n);
    std::mt19937 random(31);
    std::uint32_t records = 300;
    for (int step = 0; step < 3000; ++step) {
        // Values below 120 overlap the first 120 keys of the initial build, so each value repeats
        // across several leaves.
        const int value = static_cast<int>(random() % 120);   // many equal keys, over several leaves
        if (random() % 3 != 0) {
            ++records;
            ASSERT_TRUE(index->insertKey(EncodeNumberKey(value), records)) << step;
            valueOf[records] = value;
        } else {
            const std::uint32_t recNo = 1 + random() % records;
            ASSERT_TRUE(index->removeKey(EncodeNumberKey(valueOf[recNo]), recNo)) << step;
            ASSERT_TRUE(index->insertKey(EncodeNumberKey(value), recNo)) << step;
            valueOf[recNo] = value;
        }
        if (step % 300 != 0)
            continue;
        // Every 300 steps, the values 0, 4, …, 124 are probed, each against the records the map
        // holds for it. 120 and 124 lie at or above every new value, so only initial records can
        // match them.
        for (int probe = 0; probe < 125; probe += 4) {
            std::set<std::uint32_t> expected;
            for (const auto& [recNo, v] : valueOf)
                if (v == probe)
                    expected.insert(recNo);
            ASSERT_EQ(RecordsFoundBySeek(*index, probe), expected) << "step " << step << " value " << probe;
        }
    }
    EXPECT_EQ(LastErrorCode(), 0);
}

namespace {

class NdxTwoOrders : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        // Builds an empty two-field table, appends 400 records, builds one index on each field and
        // opens them as orders 1 and 2.
        InstallParser();
        InstallNdx();
        table = dir.file("orte.dbf");
        byName = dir.file("name.ndx");
        byNumber = dir.file("num.ndx");
        TableDescriptor created;
        ASSERT_TRUE(CreateDbf(created, table, {{"NAME", 'C', 8, 0}, {"NUM", 'N', 5, 0}}));
        CloseDbf(created);
        ASSERT_TRUE(USE(table + " EXCLUSIVE"));
        for (int i = 0; i < 400; ++i)
            AddRecord(NameOf(i), i * 3);
        ASSERT_TRUE(MakeIndex(byName, "NAME"));
        ASSERT_TRUE(MakeIndex(byNumber, "NUM"));
        ASSERT_TRUE(SetIndexTo(byName, 1));
        ASSERT_TRUE(SetIndexTo(byNumber, 2));
    }
    static std::string NameOf(int i)
    {
        char name[8];
        std::snprintf(name, sizeof name, "n%03d", i);
        return name;
    }
    static void AddRecord(const std::string& name, int num)
    {
        ClearRecord();
        SetFieldText(1, name);
        SetFieldNumber(2, num);
        ASSERT_TRUE(Append());
    }
    // The record a search in the given order lands on, 0 when it finds nothing.
    static std::int32_t FoundIn(int order, const std::string& key)
    {
        EXPECT_TRUE(Set_Order_To(order));
        // Each call switches to the given order first, so consecutive searches can alternate
        // between the two indexes.
        return FindExact(key) ? RecNo() : 0;
    }

    testsupport::TempDir dir;
    std::string table;
    std::string byName;
    std::string byNumber;
};

} // namespace

// Each order keeps its own nodes: a change written through one index's cache must show
// in the next search of that order, and never leak into the other.
TEST_F(NdxTwoOrders, SearchesSeeEveryChangeInBothOrders)
{
    ASSERT_EQ(FoundIn(1, "n100"), 101);
    ASSERT_EQ(FoundIn(2, "300"), 101);

    ASSERT_TRUE(GO(101));
    // One Replace moves record 101 in both orders at once, to "zz100" by name and 5000 by number.
    SetFieldText(1, "zz100");
    SetFieldNumber(2, 5000);
    ASSERT_TRUE(Replace());
    AddRecord("aa", 1);
    const std::int32_t appended = RecCount();

    struct Case {
        int order;
        const char* key;
        std::int32_t recNo;
    };
    // Each order must drop record 101's old key, find its new one and the appended record, and
    // still find its neighbours, records 100 and 102.
    const Case cases[] = {
        {1, "n100", 0}, {1, "zz100", 101}, {1, "aa", appended}, {1, "n099", 100}, {1, "n101", 102},
        {2, "300", 0},  {2, "5000", 101},  {2, "1", appended},  {2, "297", 100},  {2, "303", 102},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoundIn(c.order, c.key), c.recNo) << c.order << " " << c.key;

    // Reindex rebuilds both files, after which the same searches must give the same answers and
    // both indexes must pass the check.
    ASSERT_TRUE(Reindex());
    for (const Case& c : cases)
        EXPECT_EQ(FoundIn(c.order, c.key), c.recNo) << "after Reindex: " << c.order << " " << c.key;
    EXPECT_EQ(CheckIndex(byName), std::vector<std::string>{});
    EXPECT_EQ(CheckIndex(byNumber), std::vector<std::string>{});
    EXPECT_EQ(LastErrorCode(), 0) << LastErrorContext();
}
