/*
 * Exercises record-level access to a three-field table file: appending, rewriting, reading back,
 * setting the delete flag, flushing and closing. Every test starts from a freshly created table
 * that the fixture opens exclusively, fills the descriptor's record buffer through SetRecord, and
 * calls the table routines. It then compares the descriptor's count, position and state with the
 * raw file bytes read back from disk. Byte offsets come from the two length constants, and each
 * expected failure is checked by its error code and its exact context text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "dbf_test_support.h"

using namespace xbase;
using namespace dbftest;
using testsupport::ReadBytes;

namespace {

// 32 header bytes plus 3 descriptors of 32 bytes plus the 0x0D terminator give 32 + 96 + 1 = 129.
constexpr std::size_t kHeaderLength = 129;   // three fields
// One flag byte plus the field widths 8 + 7 + 20 gives 36.
constexpr std::size_t kRecordLength = 36;

class DbfRecordTest : public DbfTest {
protected:
    void SetUp() override
    {
        DbfTest::SetUp();
        path = CreateReadingTable();
        table = Open(path, ShareMode::Exclusive);
    }

    // Live record: date, the numeric field as the table layer encodes it, a note.
    void SetRecord(const std::string& stand, const std::string& note)
    {
        // The leading space is the live delete flag, followed by 8 date characters; the numeric
        // text then occupies bytes 9 to 15 and the note starts at byte 16.
        std::string image = " 20260131" + stand + note;
        // Pads a short note with blanks or cuts a long one so the buffer always matches the record
        // length written to disk.
        image.resize(kRecordLength, ' ');
        table.record.assign(image.begin(), image.end());
    }

    std::string RecordText() const { return {table.record.begin(), table.record.end()}; }

    Bytes OnDisk() const { return ReadBytes(path); }

    std::string path;
    TableDescriptor table;
};

TEST_F(DbfRecordTest, AppendsStayOutOfTheHeaderUntilClose)
{
    const std::vector<std::string> stands{" 234.50", "*******", "  -1.00"};
    for (const std::string& stand : stands) {
        SetRecord(stand, "Notiz");
        ASSERT_TRUE(PutDbfRecord(table, table.recordCount + 1));
    }
    EXPECT_EQ(table.recordCount, 3);
    EXPECT_EQ(table.recNo, 3);
    EXPECT_EQ(table.state, FileState::Appended);
    Bytes file = OnDisk();
    // Offset 4 holds the record count; while the table is in the Appended state it stays at its
    // created value of 0 until close.
    EXPECT_EQ(GetU32(file, 4), 0u);
    ASSERT_EQ(file.size(), kHeaderLength + 3 * kRecordLength);
    // Bytes 9 to 15 of the second record are its numeric field, so the asterisk text is stored
    // unchanged.
    EXPECT_EQ(std::string(file.begin() + kHeaderLength + kRecordLength + 9,
                          file.begin() + kHeaderLength + kRecordLength + 16), "*******");

    ASSERT_TRUE(CloseDbf(table));
    file = OnDisk();
    EXPECT_EQ(GetU32(file, 4), 3u);
    // Close adds exactly one byte, the 0x1A end marker, after the three records.
    ASSERT_EQ(file.size(), kHeaderLength + 3 * kRecordLength + 1);
    EXPECT_EQ(file.back(), 0x1A);
    // Covers the first record's flag, date and numeric field.
    EXPECT_EQ(std::string(file.begin() + kHeaderLength, file.begin() + kHeaderLength + 16), " 20260131 234.50");
}

TEST_F(DbfRecordTest, ANumberBeyondTheCountAppendsAsTheNextRecord)
{
    SetRecord(" 234.50", "");
    // Record 50 is far beyond the count of 0, yet it lands as record 1 and the file grows by
    // exactly one record.
    ASSERT_TRUE(PutDbfRecord(table, 50));
    EXPECT_EQ(table.recordCount, 1);
    EXPECT_EQ(table.recNo, 1);
    EXPECT_EQ(OnDisk().size(), kHeaderLength + kRecordLength);
}

TEST_F(DbfRecordTest, RecordsReadBackAsWritten)
{
    SetRecord(" 234.50", "erste");
    ASSERT_TRUE(PutDbfRecord(table, 1));
    SetRecord("  17.00", "zweite");
    ASSERT_TRUE(PutDbfRecord(table, 2));
    ASSERT_TRUE(GetDbfRecord(table, 1));
    EXPECT_EQ(table.recNo, 1);
    // Offset 9 with length 12 takes the 7 numeric characters plus the first 5 note characters of
    // record 1, not record 2.
    EXPECT_EQ(RecordText().substr(9, 12), " 234.50erste");
}

// Marker value replaced at run time by count + 1, because the parameter list is fixed before any
// table exists.
constexpr std::int32_t kCountPlusOne = std::numeric_limits<std::int32_t>::min();

class BadRecordNumberTest : public DbfRecordTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(BadRecordNumberTest, ReadingOutsideTheTableFails)
{
    SetRecord(" 234.50", "");
    ASSERT_TRUE(PutDbfRecord(table, 1));
    ASSERT_TRUE(PutDbfRecord(table, 2));
    // With two records written, the marker becomes record 3, the first number past the end.
    const std::int32_t n = GetParam() == kCountPlusOne ? table.recordCount + 1 : GetParam();
    EXPECT_FALSE(GetDbfRecord(table, n));
    EXPECT_EQ(LastErrorCode(), 212);
    EXPECT_EQ(LastErrorContext(), "Ungültige Datensatznr. = " + std::to_string(n) + " (" + path + ")  [GetDbfRecord]");
    // A failed read leaves the position on the last record written.
    EXPECT_EQ(table.recNo, 2);
}

// Covers zero, one past the end, a negative number and the largest 32-bit value.
INSTANTIATE_TEST_SUITE_P(Numbers, BadRecordNumberTest, ::testing::Values(0, kCountPlusOne, -1, 2147483647));

TEST_F(DbfRecordTest, RewriteMarksTheTableChangedAndCloseStampsTheHeader)
{
    SetRecord(" 234.50", "");
    ASSERT_TRUE(PutDbfRecord(table, 1));
    ASSERT_TRUE(CloseDbf(table));
    // Make the stamp visibly old, then rewrite the record in a new session.
    Bytes file = OnDisk();
    // Byte 1 is the stamp's year byte; changing it makes the old stamp differ from today's, so the
    // later check proves close rewrote it.
    file[1] = 80;
    testsupport::WriteBytes(path, file);
    table = Open(path);
    SetRecord("  99.00", "");
    // Taking today's stamp both before and after the write keeps the check from failing when
    // midnight passes in between.
    const Bytes today = TodayStamp();
    ASSERT_TRUE(PutDbfRecord(table, 1));
    EXPECT_EQ(table.state, FileState::Rewritten);
    ASSERT_TRUE(CloseDbf(table));
    file = OnDisk();
    const Bytes stamp(file.begin() + 1, file.begin() + 4);
    EXPECT_TRUE(stamp == today || stamp == TodayStamp());
    EXPECT_EQ(GetU32(file, 4), 1u);
    EXPECT_EQ(file.size(), kHeaderLength + kRecordLength + 1);
    EXPECT_EQ(std::string(file.begin() + kHeaderLength + 9, file.begin() + kHeaderLength + 16), "  99.00");
}

TEST_F(DbfRecordTest, DeleteFlagWritesOnlyTheFirstByte)
{
    SetRecord(" 234.50", "");
    ASSERT_TRUE(PutDbfRecord(table, 1));
    ASSERT_TRUE(CloseDbf(table));
    table = Open(path);
    SetRecord("*******", "anders");
    // Only byte 0 should reach the disk; the rest of the buffer holds different text so that any
    // stray write would show.
    table.record[0] = '*';
    ASSERT_TRUE(PutDeleteFlag(table, 1));
    EXPECT_EQ(table.state, FileState::Rewritten);
    const Bytes file = OnDisk();
    // The old date and numeric text remain, and only the flag has turned to an asterisk.
    EXPECT_EQ(std::string(file.begin() + kHeaderLength, file.begin() + kHeaderLength + 16), "*20260131 234.50");
}

TEST_F(DbfRecordTest, DeleteFlagOutsideTheTableFails)
{
    // The new table has no records, so record 1 is outside it.
    EXPECT_FALSE(PutDeleteFlag(table, 1));
    EXPECT_EQ(LastErrorCode(), 212);
    EXPECT_EQ(LastErrorContext(), "Datei:  " + path + " [DeleteRec/RecallRec]");
    // Header plus the end marker that creation wrote; nothing was added.
    EXPECT_EQ(OnDisk().size(), kHeaderLength + 1);
}

TEST_F(DbfRecordTest, RecordNumberBelowOneIsNeverWritten)
{
    SetRecord(" 234.50", "");
    const Bytes before = OnDisk();
    EXPECT_FALSE(PutDbfRecord(table, 0));
    EXPECT_EQ(LastErrorCode(), 212);
    EXPECT_EQ(LastErrorContext(), "Datei:  " + path + " [Replace/Append/PutDbfRecord]");
    // A rejected number leaves the file unchanged byte for byte.
    EXPECT_EQ(OnDisk(), before);
}

TEST_F(DbfRecordTest, WriteThroughAppendLeavesACompleteFileAtOnce)
{
    // With write-through each append updates the count and end marker on disk at once, so the
    // state stays Open rather than Appended.
    dbfSettings().writeThrough = true;
    SetRecord(" 234.50", "");
    ASSERT_TRUE(PutDbfRecord(table, 1));
    ASSERT_TRUE(PutDbfRecord(table, 2));
    EXPECT_EQ(table.state, FileState::Open);
    const Bytes file = OnDisk();
    EXPECT_EQ(GetU32(file, 4), 2u);
    ASSERT_EQ(file.size(), kHeaderLength + 2 * kRecordLength + 1);
    EXPECT_EQ(file.back(), 0x1A);
    // Writing an existing record still counts as a rewrite even with write-through on.
    ASSERT_TRUE(PutDbfRecord(table, 1));
    EXPECT_EQ(table.state, FileState::Rewritten);
}

TEST_F(DbfRecordTest, FlushFileWritesCountAndDateButNothingElse)
{
    SetRecord(" 234.50", "");
    ASSERT_TRUE(PutDbfRecord(table, 1));
    Bytes before = OnDisk();
    ASSERT_TRUE(FlushFile(table));
    Bytes after = OnDisk();
    EXPECT_EQ(GetU32(after, 4), 1u);
    // Patches the expected count and copies the new stamp into the old image; any other byte that
    // flush changed would break the equality below.
    PutU32(before, 4, 1);
    std::copy(after.begin() + 1, after.begin() + 4, before.begin() + 1);
    EXPECT_EQ(after, before);
}

TEST_F(DbfRecordTest, FailedAppendDoesNotCountTheRecord)
{
    SetRecord(" 234.50", "");
    ASSERT_TRUE(PutDbfRecord(table, 1));
    // Makes the second append fail partway through its write.
    FailWritesAfter(10);
    EXPECT_FALSE(PutDbfRecord(table, 2));
    EXPECT_EQ(LastErrorCode(), 101);
    EXPECT_EQ(LastErrorContext(), "Datei:  " + path + " [Replace/Append/PutDbfRecord]");
    EXPECT_EQ(table.recordCount, 1);
    EXPECT_EQ(table.recNo, 1);
    ClearWriteFailure();
    ASSERT_TRUE(CloseDbf(table));
    table = Open(path);
    EXPECT_EQ(table.recordCount, 1);
    // The end marker directly follows record 1, so no part of the failed record survives in the
    // file.
    EXPECT_EQ(OnDisk()[kHeaderLength + kRecordLength], 0x1A);
}

TEST_F(DbfRecordTest, FailedCloseStillClosesTheFile)
{
    SetRecord(" 234.50", "");
    ASSERT_TRUE(PutDbfRecord(table, 1));
    FailWritesAfter(0);
    EXPECT_FALSE(CloseDbf(table));
    EXPECT_EQ(LastErrorCode(), 101);
    // The context names the file path twice, once in the prefix and once inside the CloseDbf call.
    EXPECT_EQ(LastErrorContext(), "Datei:  " + path + " [CloseDbf(" + path + ")]");
    EXPECT_FALSE(table.isOpen());
    EXPECT_TRUE(table.record.empty());
    EXPECT_TRUE(table.fields.empty());
    OsFile other;
    // Success here shows the exclusive handle was released despite the failed close.
    EXPECT_EQ(other.open(path, ShareMode::Exclusive), 0);
}

TEST_F(DbfRecordTest, ClosedTableRefusesRecordAccess)
{
    ASSERT_TRUE(CloseDbf(table));
    const std::function<bool()> accesses[] = {[this] { return GetDbfRecord(table, 1); },
                                              [this] { return PutDbfRecord(table, 1); },
                                              [this] { return PutDeleteFlag(table, 1); },
                                              [this] { return FlushFile(table); }};
    for (const auto& access : accesses) {
        // Clears the code before each call so an error left by one access cannot satisfy the check
        // for the next.
        ClearLastError();
        EXPECT_FALSE(access());
        EXPECT_EQ(LastErrorCode(), errc::kFileNotOpen);
    }
}

} // namespace
