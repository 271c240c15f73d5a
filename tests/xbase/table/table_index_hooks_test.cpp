/*
 * Checks that navigation and changes on a table go through installed index hooks, using a fake
 * index that orders records by descending record number and logs each maintenance call. GoTop,
 * GoBottom and SKIP take their record numbers from the first, last, next and prior hooks, GO calls
 * sync, and Replace, Append, Pack and CloseArea call the lock, key, reindex and close hooks in the
 * order the log keeps. The hooks are capture-free lambdas, so they reach their state only through
 * the global reverse, which is reset before each test.
 */
#include "table_test_support.h"
#include "xbase/table/index_hooks.h"

using namespace xbase;

namespace {

// A stand-in index that orders the records backwards and logs every call.
struct ReverseIndex {
    // Record numbers from highest to lowest, rebuilt from RecCount by first, last and sync.
    std::vector<std::int32_t> order;
    std::size_t position = 0;
    std::vector<std::string> log;

    void rebuild()
    {
        order.clear();
        for (std::int32_t n = RecCount(); n >= 1; --n)
            order.push_back(n);
    }
    // Returns the record at index i and remembers i as the position; past the end it returns 0,
    // after which the area reports end of file.
    std::int32_t at(std::size_t i)
    {
        position = i;
        return i < order.size() ? order[i] : 0;
    }
};

ReverseIndex reverse;

const IndexHooks kReverseHooks = [] {
    IndexHooks hooks;
    hooks.active = [](int) { return true; };
    hooks.anyOpen = [](int) { return true; };
    hooks.first = [](int) { reverse.rebuild(); return reverse.at(0); };
    hooks.last = [](int) { reverse.rebuild(); return reverse.at(reverse.order.size() - 1); };
    // Stepping on is capped at order.size(), so repeated next calls at the end keep returning 0
    // instead of reading past order; prior likewise returns 0 at index 0.
    hooks.next = [](int) { return reverse.at(std::min(reverse.position + 1, reverse.order.size())); };
    hooks.prior = [](int) { return reverse.position == 0 ? 0 : reverse.at(reverse.position - 1); };
    hooks.sync = [](int) {
        reverse.rebuild();
        // Record n sits at index RecCount minus n, e.g. with four records record 4 is at index 0
        // and record 1 at index 3.
        reverse.position = static_cast<std::size_t>(RecCount() - RecNo());
        reverse.log.push_back("sync " + std::to_string(RecNo()));
        return true;
    };
    hooks.appendKey = [](int) { reverse.log.push_back("append " + GetFieldText(1)); return true; };
    hooks.storeKeys = [](int) { reverse.log.push_back("old " + GetFieldText(1)); return true; };
    hooks.updateKeys = [](int) { reverse.log.push_back("new " + GetFieldText(1)); return true; };
    hooks.reindex = [](int) { reverse.log.push_back("reindex " + std::to_string(RecCount())); return true; };
    hooks.closeAll = [](int area) { reverse.log.push_back("close " + std::to_string(area)); };
    hooks.lockSemaphore = [](int) { reverse.log.push_back("lock"); return true; };
    hooks.unlockSemaphore = [](int) { reverse.log.push_back("unlock"); };
    return hooks;
}();

class IndexHooksTest : public TableTest {
protected:
    void SetUp() override { reverse = ReverseIndex{}; }
};

} // namespace

TEST_F(IndexHooksTest, NavigationFollowsTheIndexOrder)
{
    ASSERT_TRUE(USE(WriteNamedTable("ABcD") + " EXCLUSIVE"));
    InstallIndexHooks(&kReverseHooks);
    tableSettings().hideDeleted = true;
    ASSERT_TRUE(GoTop());
    EXPECT_EQ(CurrentName(), "D");
    ASSERT_TRUE(SKIP(1));
    EXPECT_EQ(CurrentName(), "B");                // c is hidden
    ASSERT_TRUE(SKIP(1));
    EXPECT_EQ(CurrentName(), "A");
    ASSERT_TRUE(SKIP(1));
    EXPECT_TRUE(dEOF());
    // After the last index entry the area stands one past the four records, at record 5.
    EXPECT_EQ(RecNo(), 5);
    ASSERT_TRUE(GoBottom());
    EXPECT_EQ(CurrentName(), "A");
    ASSERT_TRUE(SKIP(-1));
    EXPECT_EQ(CurrentName(), "B");
    ASSERT_TRUE(GO(4));
    EXPECT_EQ(reverse.log.back(), "sync 4");
}

TEST_F(IndexHooksTest, ChangesKeepTheIndexInformed)
{
    ASSERT_TRUE(USE(WriteNamedTable("AbC") + " EXCLUSIVE"));
    InstallIndexHooks(&kReverseHooks);
    GO(1);
    SetFieldText(1, "Z");
    ASSERT_TRUE(Replace());
    ClearRecord();
    SetFieldText(1, "N");
    ASSERT_TRUE(Append());
    ASSERT_TRUE(Pack());
    CloseArea();
    // Replace brackets the old and new keys between lock and unlock; Append logs its key under its
    // own lock; Pack reindexes over three records, the four less the deleted b; closing reports
    // area 1.
    const std::vector<std::string> expected{
        "sync 1", "lock", "old A    ", "new Z    ", "unlock", "lock", "append N    ", "unlock", "reindex 3", "close 1"};
    EXPECT_EQ(reverse.log, expected);
}

TEST_F(IndexHooksTest, ReplaceLeavesTheIndexAloneWhenMaintenanceIsOff)
{
    ASSERT_TRUE(USE(WriteNamedTable("A") + " EXCLUSIVE"));
    InstallIndexHooks(&kReverseHooks);
    // With maintenance off, Replace calls no hook at all, not even the lock ones, yet the new
    // value is stored, as GO(1) shows.
    tableSettings().indexMaintenance = false;
    SetFieldText(1, "Z");
    ASSERT_TRUE(Replace());
    EXPECT_TRUE(reverse.log.empty());
    GO(1);
    EXPECT_EQ(CurrentName(), "Z");
}
