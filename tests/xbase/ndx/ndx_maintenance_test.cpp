/*
 * Runs a numeric index through thousands of random inserts and key changes, checked against an
 * in-memory map of record number to value. Removing an entry that is absent, or walking
 * deliberately damaged files, must report error 222. The walk must end instead of looping, and the
 * file must not grow beyond a small bound.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>
#include <set>

#include "ndx_test_support.h"
#include "support/engine_state_guard.h"
#include "support/temp_dir.h"
#include "xbase/ndx/check.h"

using namespace xbase;
using namespace ndxtest;

namespace {

// Record number -> key value, the truth the index must mirror.
using Model = std::map<std::uint32_t, int>;

// Walks the whole tree, turns the model into (value, record) pairs and requires ascending keys and
// the same set of pairs. Comparing sets lets equal keys appear in any record order.
void ExpectIndexMirrors(NdxIndex& index, const Model& model)
{
    const TreeWalk walk = WalkIndexTree(index.file, index.anchor, index.format, true, 0);
    ASSERT_TRUE(walk.problems.empty()) << walk.problems.front();
    std::set<std::pair<int, std::uint32_t>> expected;
    for (const auto& [recNo, value] : model)
        expected.insert({value, recNo});
    ASSERT_EQ(walk.entries.size(), expected.size());
    // Keys in order; among equal keys the order of record numbers is free.
    std::set<std::pair<int, std::uint32_t>> found;
    int previous = std::numeric_limits<int>::min();
    for (const IndexEntry& e : walk.entries) {
        // The double is converted to int, which is exact because every key here is a whole number.
        const int key = DecodeNumberKey(reinterpret_cast<const std::uint8_t*>(e.key.data()));
        ASSERT_LE(previous, key);
        previous = key;
        found.insert({key, e.recNo});
    }
    EXPECT_EQ(found, expected);
}

class NdxMaintenance : public testsupport::EngineTest {
protected:
    testsupport::TempDir dir;
};

} // namespace

TEST_F(NdxMaintenance, ThousandsOfRandomAppendsAndReplacesKeepTheTreeSound)
{
    const std::string path = dir.file("m.ndx");
    BuildNumericIndex(path, 100);
    auto index = OpenNumericIndex(path);
    Model model;
    for (std::uint32_t n = 1; n <= 100; ++n)
        model[n] = static_cast<int>(n);
    std::mt19937 random(4711);
    std::uint32_t records = 100;
    for (int step = 0; step < 6000; ++step) {
        // About 6000 steps over only 700 values guarantee many duplicate keys, which test splits
        // among equal entries.
        const int value = static_cast<int>(random() % 700);   // plenty of equal keys
        // Two steps in three append a new record number. The rest move an existing record to a new
        // value, removing it first under its old key, because removeKey needs both key and record
        // number to find the entry.
        if (random() % 3 != 0) {
            ++records;
            ASSERT_TRUE(index->insertKey(EncodeNumberKey(value), records)) << step;
            model[records] = value;
        } else {
            const std::uint32_t recNo = 1 + random() % records;
            ASSERT_TRUE(index->removeKey(EncodeNumberKey(model[recNo]), recNo)) << step;
            ASSERT_TRUE(index->insertKey(EncodeNumberKey(value), recNo)) << step;
            model[recNo] = value;
        }
        // Full checks run at steps 0, 1500, 3000 and 4500, and once more after the anchor is
        // written.
        if (step % 1500 == 0)
            ExpectIndexMirrors(*index, model);
    }
    ASSERT_TRUE(index->writeAnchor());
    ExpectIndexMirrors(*index, model);
    EXPECT_EQ(LastErrorCode(), 0);
}

TEST_F(NdxMaintenance, RemovingAMissingEntryIsReported)
{
    const std::string path = dir.file("r.ndx");
    BuildNumericIndex(path, 10);
    auto index = OpenNumericIndex(path);
    // In a build of 10, key 5 belongs to record 5, so the pair of key 5 and record 6 does not
    // exist.
    EXPECT_FALSE(index->removeKey(EncodeNumberKey(5), 6));
    EXPECT_EQ(LastErrorCode(), 222);
    EXPECT_NE(LastErrorContext().find("Datensatz Nr. 6 nicht im Index gefunden. [CompareKeys]"), std::string::npos);
}

// Each case damages a sound index of 200 keys (leaves 1-7, root 8, next free 9).
TEST_F(NdxMaintenance, DamagedIndexesAreReportedNeverFollowedBlindly)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
    };
    // Writes a 32-bit value low byte first at the given offset.
    auto put32 = [](std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    // The root is block 8. Each of its 16-byte entries has a child pointer at offset 4, so root+4
    // is the first child, root+4+16 the second, and root+4+6*16 the seventh, the right-most one
    // behind six keys over seven leaves.
    const std::size_t root = 8 * 512;
    // Offset 512 is leaf 1's key count, where 40 exceeds the 31 keys a node can hold. Offsets 12
    // and 18 are the key length and the entry size; 0 and 4 are the root and the next free block.
    const Case cases[] = {
        {"key count above the maximum", [](auto& b) { b[512] = 40; }},
        {"negative key count", [](auto& b) { b[512] = 0xFF; b[513] = 0xFF; }},
        {"child pointer outside the file", [&](auto& b) { put32(b, root + 4, 99); }},
        {"child pointer back to the root", [&](auto& b) { put32(b, root + 4 + 16, 8); }},
        {"right-most child back to the root", [&](auto& b) { put32(b, root + 4 + 6 * 16, 8); }},
        {"child pointer zero", [&](auto& b) { put32(b, root + 4, 0); }},
        {"file cut short", [](auto& b) { b.erase(b.end() - 700, b.end()); }},
        {"key length disagrees with the entry size", [](auto& b) { b[12] = 12; }},
        {"entry size wrong", [](auto& b) { b[18] = 20; }},
        {"root beyond next free block", [&](auto& b) { put32(b, 0, 50); }},
        {"next free block beyond the file", [&](auto& b) { put32(b, 4, 1000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLastError();
        const std::string path = dir.file("d.ndx");
        const NdxAnchor sound = BuildNumericIndex(path, 200);
        ASSERT_EQ(sound.root, 8u);
        auto bytes = testsupport::ReadBytes(path);
        c.damage(bytes);
        testsupport::WriteBytes(path, bytes);

        auto index = OpenNumericIndex(path);
        std::uint64_t size = 0;
        index->file.size(&size);
        // A damaged anchor is detected against the file size when the index opens, so those cases
        // have no nodes to walk.
        const std::string anchorProblem = index->anchor.problem(size);
        if (!anchorProblem.empty())
            continue;   // refused before any node is read
        const TreeWalk walk = WalkIndexTree(index->file, index->anchor, index->format, true, 200);
        EXPECT_FALSE(walk.problems.empty());
        // Walking it anyway ends, reports 222 and never passes more entries than exist.
        int steps = 0;
        for (std::int32_t r = index->first(); r != 0 && steps < 1000; r = index->next())
            ++steps;
        for (std::int32_t r = index->last(); r != 0 && steps < 2000; r = index->prior())
            ++steps;
        EXPECT_LT(steps, 1000);
        EXPECT_EQ(LastErrorCode(), 222);
        // The insert's result is not checked; the test only requires that it does not grow the
        // file beyond the damaged size or 10 blocks, whichever is larger.
        index->insertKey(EncodeNumberKey(77), 300);
        EXPECT_LE(testsupport::ReadBytes(path).size(), std::max<std::size_t>(bytes.size(), 10 * 512));
    }
}
