/*
 * Checks record and file locks between processes: the test process opens a table, and a child
 * process opens it again under another alias and reports through its exit code which expectation
 * failed. Further tests cover the lock state an area keeps, the limit on record locks, the retry
 * callback, exclusive opens, and the file offsets where locks are placed, which a plain second
 * open of the file probes.
 */
#include <functional>

#include "support/child_process.h"
#include "table_test_support.h"

using namespace xbase;

namespace {

// Returned when the child's own open fails, set above the numbers the checks return so that a
// failed open is not read as a failed expectation.
constexpr int kRefusedAsInUse = 100;     // the open failed with code 32
constexpr int kOpenFailed = 101;

// Runs check in a child process with its own open of the table and gives its verdict:
// the child's exit code is 0 when every expectation held, else the number of the first
// that failed.
int RunInOtherProcess(const std::string& path, const std::function<int()>& check)
{
    return testsupport::ExitCodeInChildProcess([&] {
        // The child opens the table in work area kWorkAreaCount under the alias OTHER.
        Select(kWorkAreaCount);
        if (!USE(path + " ALIAS OTHER"))
            return LastErrorCode() == errc::kSharingViolation ? kRefusedAsInUse : kOpenFailed;
        return check();
    });
}

} // namespace

TEST_F(TableTest, RecordLocksKeepOtherProcessesOffThatRecordOnly)
{
    const std::string path = WriteNamedTable("ABC");
    ASSERT_TRUE(USE(path + " ALIAS MINE"));
    ASSERT_TRUE(RLock());
    EXPECT_TRUE(IsLocked(1));
    EXPECT_EQ(CurrentArea().lockState, LockState::Records);
    // The child cannot lock record 1 but can lock record 2, so the parent's lock covers just the
    // one record.
    const int verdict = RunInOtherProcess(path, [] {
        if (RLock()) return 1;                    // record 1 is taken
        if (!IsLocked(1)) return 2;
        if (IsLocked(2)) return 3;
        GO(2);
        if (!RLock()) return 4;
        return 0;
    });
    EXPECT_EQ(verdict, 0);
    ASSERT_TRUE(Unlock());
    EXPECT_EQ(CurrentArea().lockState, LockState::None);
    EXPECT_EQ(RunInOtherProcess(path, [] { return RLock() ? 0 : 1; }), 0);
}

TEST_F(TableTest, FileLockKeepsOtherProcessesFromAppending)
{
    const std::string path = WriteNamedTable("A");
    ASSERT_TRUE(USE(path + " ALIAS MINE"));
    ASSERT_TRUE(ALock());
    EXPECT_EQ(CurrentArea().lockState, LockState::File);
    // While the parent holds the file lock the child's ALock must fail; after Unlock it must
    // succeed.
    EXPECT_EQ(RunInOtherProcess(path, [] { return ALock() ? 1 : 0; }), 0);
    ASSERT_TRUE(Unlock());
    EXPECT_EQ(RunInOtherProcess(path, [] { return ALock() ? 0 : 1; }), 0);
}

TEST_F(TableTest, LockFailedCallbackMayAskForAnotherRound)
{
    const std::string path = WriteNamedTable("A");
    ASSERT_TRUE(USE(path + " ALIAS MINE"));
    ASSERT_TRUE(RLock());
    const int verdict = RunInOtherProcess(path, [] {
        int asked = 0;
        tableSettings().lockRetries = 2;
        // Each failed round calls the callback; returning true for calls 1 and 2 asks for more
        // rounds, so RLock gives up after the third call and asked ends at 3.
        tableSettings().lockFailed = [&asked] { return ++asked < 3; };
        if (RLock()) return 1;
        return asked == 3 ? 0 : 2;
    });
    EXPECT_EQ(verdict, 0);
}

TEST_F(TableTest, FileLockIsRefusedWhileRecordsAreLocked)
{
    ASSERT_TRUE(USE(WriteNamedTable("AB")));
    ASSERT_TRUE(RLock());
    // A file lock is refused while the area holds its own record lock; releasing record 1 with
    // UnlockRec brings the state back to None.
    EXPECT_FALSE(ALock());
    ASSERT_TRUE(UnlockRec(1));
    EXPECT_EQ(CurrentArea().lockState, LockState::None);
    EXPECT_TRUE(ALock());
}

TEST_F(TableTest, RecordLockLimitAndUnknownUnlocks)
{
    ASSERT_TRUE(USE(WriteNamedTable("AB")));
    // With a limit of one, locking record 2 fails with 212, and unlocking a record that was never
    // locked fails with its own message.
    tableSettings().maxRecordLocks = 1;
    ASSERT_TRUE(RLock());
    SKIP(1);
    EXPECT_FALSE(RLock());
    EXPECT_EQ(LastErrorCode(), 212);
    EXPECT_EQ(LastErrorContext(), "Anzahl der gesperrten Datensätze zu groß [RLOCK]");
    EXPECT_FALSE(UnlockRec(2));
    EXPECT_EQ(LastErrorContext(), "Record not locked. [UnlockRec(2)]");
}

TEST_F(TableTest, ExclusiveTablesGrantLocksWithoutTheSystem)
{
    const std::string path = WriteNamedTable("AB");
    ASSERT_TRUE(USE(path + " EXCLUSIVE ALIAS MINE"));
    EXPECT_TRUE(RLock());
    EXPECT_EQ(CurrentArea().lockState, LockState::Records);
    // The table opened EXCLUSIVE is refused to the child as a sharing violation, and RLock is
    // granted without a system lock.
    EXPECT_EQ(RunInOtherProcess(path, [] { return 0; }), kRefusedAsInUse);
}

TEST_F(TableTest, RecordLocksUnderAFileLockAreReleasedWithIt)
{
    const std::string path = WriteNamedTable("AB");
    ASSERT_TRUE(USE(path + " ALIAS MINE"));
    ASSERT_TRUE(ALock());
    ASSERT_TRUE(RLock());
    // A record lock taken under a file lock leaves the state at File, and the single Unlock frees
    // both, so the child can then take both.
    EXPECT_EQ(CurrentArea().lockState, LockState::File);
    ASSERT_TRUE(Unlock());
    EXPECT_EQ(RunInOtherProcess(path, [] { return ALock() && RLock() ? 0 : 1; }), 0);
}

TEST_F(TableTest, LocksSitAboveTwoToTheThirtyWhereOtherProgramsLookForThem)
{
    const std::string path = WriteNamedTable("AB");
    ASSERT_TRUE(USE(path + " ALIAS MINE"));
    ASSERT_TRUE(RLock());
    // Locks sit at 2^30 plus a file offset: the header of two fields is 32 + 2 * 32 + 1 = 97 bytes
    // and a record is 9, so record 1's lock spans base + 97 to base + 105; lockRange returns 33
    // where a lock is held and 0 where it gets one.
    const std::uint64_t base = 0x40000000;
    const std::uint64_t header = 32 + 2 * 32 + 1;
    const std::uint64_t record = 9;
    OsFile other;
    ASSERT_EQ(other.open(path, ShareMode::Shared), 0);
    EXPECT_EQ(other.lockRange(base + header + record - 1, 1), 33);   // last byte of record 1
    EXPECT_EQ(other.lockRange(base + header + record, record), 0);   // record 2 is free
    EXPECT_EQ(other.lockRange(base + 1, 1), 0);
    other.close();
    ASSERT_TRUE(Unlock());
    ASSERT_TRUE(ALock());
    ASSERT_EQ(other.open(path, ShareMode::Shared), 0);
    // The file lock holds only the byte at base + 1, leaving base itself and the record ranges
    // free.
    EXPECT_EQ(other.lockRange(base + 1, 1), 33);
    EXPECT_EQ(other.lockRange(base, 1), 0);
    EXPECT_EQ(other.lockRange(base + header, record), 0);
}
