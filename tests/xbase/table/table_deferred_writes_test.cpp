// Changes of an exclusive table collected in memory: what reads see meanwhile, what the
// file holds when a command returned (also when the process is killed right then), and
// what a failed write leaves.

#include "table_test_support.h"

#include <functional>
#include <random>

#include "support/child_process.h"
#include "xbase/table/deferred_writes.h"

using namespace xbase;

namespace {

const std::vector<testsupport::ImageField>& WideFields()
{
    static const std::vector<testsupport::ImageField> fields{{"NAME", 'C', 20, 0}, {"NUM", 'N', 6, 0}};
    return fields;
}

constexpr std::size_t kWideHeader = 32 + 2 * 32 + 1;
constexpr std::size_t kWideRecord = 27;

std::int32_t HeaderCount(const std::vector<unsigned char>& bytes)
{
    return bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (bytes[7] << 24);
}

std::string RecordInFile(const std::vector<unsigned char>& bytes, std::int32_t n)
{
    const std::size_t at = kWideHeader + static_cast<std::size_t>(n - 1) * kWideRecord;
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + kWideRecord)};
}

class DeferredWritesTest : public TableTest {
protected:
    // Enough records that their changes fill several write blocks.
    std::string WriteWideTable(const std::string& name, int records)
    {
        std::vector<std::string> images;
        for (int i = 1; i <= records; ++i)
            images.push_back(testsupport::ImageRecord(WideFields(), false, {"R" + std::to_string(i), Number(i)}));
        return WriteTable(name, WideFields(), images);
    }

    static std::string Number(int value)
    {
        std::string text = std::to_string(value);
        return std::string(6 - std::min<std::size_t>(text.size(), 6), ' ') + text;
    }

    // Locked as a shared table needs it; an exclusive one grants the locks at once.
    static void AppendNamed(const std::string& name, int number)
    {
        ClearRecord();
        SetFieldText(1, name);
        SetFieldNumber(2, number);
        ASSERT_TRUE(ALock());
        EXPECT_TRUE(Append());
        Unlock();
    }

    static void ReplaceLocked()
    {
        ASSERT_TRUE(RLock());
        EXPECT_TRUE(Replace());
        Unlock();
    }

    // Rewrites, deletes and appends all over the table and notes what every read showed.
    static std::string ChangeAndReadEverywhere()
    {
        std::string seen;
        const auto note = [&seen] { seen += CurrentName() + ":" + std::to_string(GetFieldNumber(2)) + (Deleted() ? "*" : "") + " "; };
        for (GoTop(); !dEOF(); SKIP(1)) {
            SetFieldNumber(2, static_cast<int>(GetFieldNumber(2)) * 7 % 100000);
            ReplaceLocked();
            if (RecNo() % 97 == 0) {
                EXPECT_TRUE(RLock());
                EXPECT_TRUE(DeleteRec());
                Unlock();
            }
        }
        for (GoBottom(); !dBOF(); SKIP(-1))
            note();
        std::mt19937 random(11);
        for (int i = 0; i < 200; ++i) {
            EXPECT_TRUE(GO(static_cast<std::int32_t>(random() % static_cast<unsigned>(RecCount())) + 1));
            note();
            if (i % 3 == 0) {
                SetFieldText(1, "G" + std::to_string(i));
                ReplaceLocked();
            }
            if (i % 50 == 0)
                AppendNamed("A" + std::to_string(i), i);
        }
        for (GoTop(); !dEOF(); SKIP(1))
            note();
        return seen;
    }
};

// The reference is a shared table: every read and write goes straight to the file.
TEST_F(DeferredWritesTest, CollectedChangesReadAndEndAsDirectWritesDo)
{
    const std::string direct = WriteWideTable("direct.dbf", 12000);
    const std::string deferred = WriteWideTable("deferred.dbf", 12000);

    ASSERT_TRUE(USE(direct));
    const std::string seenDirectly = ChangeAndReadEverywhere();
    CloseArea();

    ASSERT_TRUE(USE(deferred + " EXCLUSIVE"));
    std::string seenDeferred;
    {
        DeferredWrites writes;
        seenDeferred = ChangeAndReadEverywhere();
        EXPECT_TRUE(writes.finish());
    }
    EXPECT_EQ(seenDeferred, seenDirectly);
    EXPECT_EQ(testsupport::ReadBytes(deferred), testsupport::ReadBytes(direct));   // before closing
    CloseArea();
    EXPECT_EQ(testsupport::ReadBytes(deferred), testsupport::ReadBytes(direct));
}

// The disk fills up while collected records are written: the failure is reported at the
// end of the run, and the header counts exactly the appended records that reached the file.
TEST_F(DeferredWritesTest, AFailedWriteIsReportedAndOnlyWrittenRecordsAreCounted)
{
    struct Case {
        std::size_t budget;          // bytes the disk still takes
        std::int32_t recordsKept;    // of the five appended
    };
    const Case cases[] = {{0, 0}, {kWideRecord - 1, 0}, {2 * kWideRecord + 5, 2}, {5 * kWideRecord, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        const std::string path = WriteWideTable("full" + std::to_string(c.budget) + ".dbf", 3);
        ASSERT_TRUE(USE(path + " EXCLUSIVE"));
        {
            DeferredWrites writes;
            for (int i = 1; i <= 5; ++i)
                AppendNamed("N" + std::to_string(i), i);
            EXPECT_EQ(RecCount(), 8);
            FailWritesAfter(c.budget);
            ClearLastError();
            EXPECT_FALSE(writes.finish());
            EXPECT_EQ(LastErrorCode(), 101);
            EXPECT_EQ(RecCount(), 3 + c.recordsKept);
            ClearWriteFailure();
        }
        CloseArea();
        const auto bytes = testsupport::ReadBytes(path);
        EXPECT_EQ(HeaderCount(bytes), 3 + c.recordsKept);
        for (std::int32_t n = 1; n <= c.recordsKept; ++n)
            EXPECT_EQ(RecordInFile(bytes, 3 + n).substr(0, 3), " N" + std::to_string(n));
        EXPECT_EQ(bytes[kWideHeader + static_cast<std::size_t>(3 + c.recordsKept) * kWideRecord], 0x1A);
    }
}

// A command that returned has left the complete file behind: a process killed at that
// moment loses neither the record nor the header's count of it.
TEST_F(DeferredWritesTest, AChangeThatReturnedSurvivesAKillAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change;
    };
    const Case cases[] = {
        {"exclusive append",
         [](const std::string& path) {
             USE(path + " EXCLUSIVE");
             AppendNamed("NEU", 42);
         }},
        {"shared append",
         [](const std::string& path) {
             USE(path);
             ALock();
             AppendNamed("NEU", 42);
         }},
        {"appends of a finished run",
         [](const std::string& path) {
             USE(path + " EXCLUSIVE");
             DeferredWrites writes;
             AppendNamed("ZWISCHEN", 41);
             GO(2);
             SetFieldText(1, "R2NEU");
             Replace();
             AppendNamed("NEU", 42);
             writes.finish();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteWideTable(std::string(c.name) + ".dbf", 3);
        ASSERT_TRUE(testsupport::KilledRightAfter([&] { c.change(path); }));
        const auto bytes = testsupport::ReadBytes(path);
        const std::int32_t count = HeaderCount(bytes);
        ASSERT_GE(count, 4);
        ASSERT_EQ(bytes.size(), kWideHeader + static_cast<std::size_t>(count) * kWideRecord + 1);
        EXPECT_EQ(RecordInFile(bytes, count), testsupport::ImageRecord(WideFields(), false, {"NEU", "    42"}));
        EXPECT_EQ(bytes.back(), 0x1A);
        if (count == 5) {
            EXPECT_EQ(RecordInFile(bytes, 2).substr(0, 6), " R2NEU");
        }
    }
}

} // namespace
