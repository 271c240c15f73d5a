/*
 * Checks Pack, Replace, DeleteRec, RecallRec and Append on small tables from WriteNamedTable,
 * reading the records straight from the file bytes. Each record is a flag byte, a five-byte name
 * and a three-byte number; as the Pack results show, a lower-case letter stands for a record
 * written as deleted. Pack must keep the live records in order, cut the file and write the end
 * byte, keep every live record when a write fails, and do nothing while another area has the
 * table. Changes to a shared table need locks.
 */
#include "table_test_support.h"

using namespace xbase;

namespace {

// A 32-byte file header, one 32-byte descriptor for each of the two fields, and a 1-byte
// terminator: 97 bytes.
constexpr std::size_t kNamedHeader = 32 + 2 * 32 + 1;
constexpr std::size_t kNamedRecord = 1 + 5 + 3;

// The header's record count, stored little-endian at offsets 4 to 7.
std::int32_t HeaderCount(const std::vector<unsigned char>& bytes)
{
    return bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24;
}

// Names of the live records of a packed or partly packed file, in file order.
std::string LiveNamesInFile(const std::string& path)
{
    const auto bytes = testsupport::ReadBytes(path);
    std::string names;
    // Scans each whole record after the header. A flag of ' ' marks a live record, and only the
    // first character of its name is taken. A trailing 0x1A byte is shorter than a record and
    // falls outside the loop bound.
    for (std::size_t at = kNamedHeader; at + kNamedRecord <= bytes.size(); at += kNamedRecord)
        if (bytes[at] == ' ')
            names += static_cast<char>(bytes[at + 1]);
    return names;
}

} // namespace

TEST_F(TableTest, PackKeepsLiveRecordsTruncatesAndMarksTheEnd)
{
    const std::string path = WriteNamedTable("AbCd");
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    // Pack starts from the bottom, yet afterwards the area stands on record 1 rather than at EOF.
    GoBottom();
    ASSERT_TRUE(Pack());
    EXPECT_EQ(RecCount(), 2);
    EXPECT_EQ(RecNo(), 1);
    EXPECT_FALSE(dBOF());
    EXPECT_FALSE(dEOF());
    EXPECT_EQ(CurrentName(), "A");
    SKIP(1);
    EXPECT_EQ(CurrentName(), "C");
    EXPECT_EQ(GetFieldNumber(2), 3);
    CloseArea();
    const auto bytes = testsupport::ReadBytes(path);
    // Header, two 9-byte records and the end byte: 97 + 18 + 1 = 116 bytes.
    ASSERT_EQ(bytes.size(), kNamedHeader + 2 * kNamedRecord + 1);
    EXPECT_EQ(bytes.back(), 0x1A);
    EXPECT_EQ(HeaderCount(bytes), 2);
    EXPECT_EQ(LiveNamesInFile(path), "AC");
}

TEST_F(TableTest, PackOfASharedTableReopensItShared)
{
    const std::string path = WriteNamedTable("aBcD");
    // Opened without EXCLUSIVE, the table must be shared again after Pack; of aBcD, B and D remain
    // and the area stands on B.
    ASSERT_TRUE(USE(path));
    ASSERT_TRUE(Pack());
    EXPECT_EQ(CurrentArea().table.shareMode, ShareMode::Shared);
    EXPECT_EQ(RecCount(), 2);
    EXPECT_EQ(CurrentName(), "B");
}

TEST_F(TableTest, PackOfOnlyDeletedRecordsLeavesAnEmptyTable)
{
    const std::string path = WriteNamedTable("ab");
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    // With both records deleted the file keeps only the header and end byte, 98 bytes, and RecNo 0
    // sets both BOF and EOF.
    ASSERT_TRUE(Pack());
    EXPECT_EQ(RecCount(), 0);
    EXPECT_EQ(RecNo(), 0);
    EXPECT_TRUE(dBOF());
    EXPECT_TRUE(dEOF());
    CloseArea();
    EXPECT_EQ(testsupport::ReadBytes(path).size(), kNamedHeader + 1);
}

TEST_F(TableTest, PackFailingPartWayKeepsEveryLiveRecord)
{
    const std::string path = WriteNamedTable("aBcDEfG");
    const std::size_t size = testsupport::ReadBytes(path).size();
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    // kNamedRecord + 3 lets 12 bytes through, a whole record for B's move and three bytes of D's,
    // before every further write fails.
    FailWritesAfter(kNamedRecord + 3);              // B moves, D is cut short: the disk is full
    EXPECT_FALSE(Pack());
    EXPECT_NE(LastErrorCode(), 0);
    ClearWriteFailure();
    EXPECT_EQ(RecCount(), 7);
    CloseArea();
    const auto bytes = testsupport::ReadBytes(path);
    EXPECT_EQ(bytes.size(), size);                  // not cut
    EXPECT_EQ(HeaderCount(bytes), 7);
    const std::string live = LiveNamesInFile(path);
    for (const char name : std::string("BDEG"))
        EXPECT_NE(live.find(name), std::string::npos) << name << " lost; live: " << live;
    EXPECT_EQ(live.substr(live.size() - 3), "DEG"); // the not yet moved records are untouched
}

TEST_F(TableTest, PackWithoutRecordsDoesNothing)
{
    ASSERT_TRUE(USE(WriteNamedTable("") + " EXCLUSIVE"));
    // With no records Pack returns false but sets no error code.
    EXPECT_FALSE(Pack());
    EXPECT_EQ(LastErrorCode(), 0);
}

TEST_F(TableTest, ReplaceWritesTheFieldBufferInPlace)
{
    const std::string path = WriteNamedTable("ABC");
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    GO(2);
    SetFieldText(1, "X");
    SetFieldNumber(2, 99);
    ASSERT_TRUE(Replace());
    EXPECT_EQ(RecNo(), 2);
    GoTop();
    GO(2);
    EXPECT_EQ(CurrentName(), "X");
    EXPECT_EQ(GetFieldNumber(2), 99);
    EXPECT_EQ(RecCount(), 3);
}

TEST_F(TableTest, ReplaceAndDeleteAtEofFail)
{
    const std::string path = WriteNamedTable("A");
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    // SKIP(1) from the only record reaches EOF. Each of Replace, DeleteRec and RecallRec must then
    // fail with its own message, and no record is added.
    SKIP(1);
    ASSERT_TRUE(dEOF());
    EXPECT_FALSE(Replace());
    EXPECT_EQ(LastErrorCode(), 212);
    EXPECT_EQ(LastErrorContext(), "Datenbank \"" + path + "\" bei EOF angelangt. [REPLACE]");
    EXPECT_FALSE(DeleteRec());
    EXPECT_EQ(LastErrorCode(), 1103);
    EXPECT_EQ(LastErrorContext(), path + " at EOF [DeleteRec]");
    EXPECT_FALSE(RecallRec());
    EXPECT_EQ(LastErrorContext(), path + " at EOF [RecallRec]");
    EXPECT_EQ(RecCount(), 1);
}

TEST_F(TableTest, ReplaceOnAnEmptyTableFails)
{
    const std::string path = WriteNamedTable("");
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    EXPECT_FALSE(Replace());
    EXPECT_EQ(LastErrorContext(), "Datenbank \"" + path + "\" ist leer. [REPLACE]");
}

TEST_F(TableTest, DeleteAndRecallWriteOnlyTheFlag)
{
    const std::string path = WriteNamedTable("AB");
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    GO(2);
    SetFieldText(1, "CHANGED");                   // not written: only the flag goes to the file
    ASSERT_TRUE(DeleteRec());
    EXPECT_TRUE(Deleted());
    EXPECT_EQ(RecNo(), 2);
    auto bytes = testsupport::ReadBytes(path);
    // Only record 2's flag byte, at offset 97 + 9 = 106, changes; its name stays B although the
    // buffer holds CHANGED.
    EXPECT_EQ(bytes[kNamedHeader + kNamedRecord], '*');
    EXPECT_EQ(bytes[kNamedHeader + kNamedRecord + 1], 'B');
    ASSERT_TRUE(RecallRec());
    EXPECT_FALSE(Deleted());
    EXPECT_EQ(testsupport::ReadBytes(path)[kNamedHeader + kNamedRecord], ' ');
}

TEST_F(TableTest, AppendAddsTheFieldBufferAsTheLastRecord)
{
    const std::string path = WriteNamedTable("A");
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    int moves = 0;
    SetAfterMoveCallback([&moves] { ++moves; });
    ClearRecord();
    SetFieldText(1, "NEW");
    SetFieldNumber(2, 5);
    ASSERT_TRUE(Append());
    // The after-move callback fires exactly once for the append, and the area stands on the new
    // record 2.
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(RecCount(), 2);
    EXPECT_EQ(RecNo(), 2);
    EXPECT_FALSE(dEOF());
    GoTop();
    SKIP(1);
    EXPECT_EQ(CurrentName(), "NEW");
}

TEST_F(TableTest, SharedTablesNeedLocksForChanges)
{
    const std::string path = WriteNamedTable("AB");
    ASSERT_TRUE(USE(path));
    // On a shared table Append needs the ALock, while Replace and DeleteRec need an RLock on the
    // current record. One RLock allows both, and after Unlock the ALock allows the append.
    EXPECT_FALSE(Append());
    EXPECT_EQ(LastErrorCode(), 5);
    EXPECT_EQ(LastErrorContext(), "Datei muß gesperrt sein zum Anhängen: " + path + " [APPEND]");
    EXPECT_FALSE(Replace());
    EXPECT_EQ(LastErrorCode(), 1200);
    EXPECT_EQ(LastErrorContext(), "Record #1 in " + path + " [REPLACE]");
    EXPECT_FALSE(DeleteRec());
    EXPECT_EQ(LastErrorContext(), path + " Datensatz nicht gesperrt [DeleteRec]");
    ASSERT_TRUE(RLock());
    EXPECT_TRUE(Replace());
    EXPECT_TRUE(DeleteRec());
    ASSERT_TRUE(Unlock());
    ASSERT_TRUE(ALock());
    EXPECT_TRUE(Append());
    EXPECT_EQ(RecCount(), 3);
}

TEST_F(TableTest, PackWhileAnotherUserHasTheTablePacksNothing)
{
    const std::string path = WriteNamedTable("AbC");
    ASSERT_TRUE(USE(path + " ALIAS MINE"));
    Select(2);
    // A second area opens the same file, so Pack in area 1 fails with 32. Area 1 keeps its record,
    // its shared mode and its ability to move.
    ASSERT_TRUE(USE(path + " ALIAS OTHER"));
    Select(1);
    GO(3);
    EXPECT_FALSE(Pack());
    EXPECT_EQ(LastErrorCode(), 32);
    EXPECT_EQ(RecCount(), 3);
    EXPECT_EQ(RecNo(), 3);
    EXPECT_EQ(CurrentName(), "C");
    EXPECT_EQ(CurrentArea().table.shareMode, ShareMode::Shared);
    EXPECT_TRUE(SKIP(-1));                         // still usable
    EXPECT_EQ(RecNo(), 2);
}

// An exclusive table is read ahead in large blocks; every write must show in the reads
// that follow, forward and backward, also after Pack moved records and cut the file.
TEST_F(TableTest, ReadsOfAnExclusiveTableSeeEveryWrite)
{
    ASSERT_TRUE(USE(WriteNamedTable("ABCDeFG") + " EXCLUSIVE"));
    const auto names = [] {
        std::string seen;
        for (GoTop(); !dEOF(); SKIP(1))
            seen += CurrentName();
        seen += '|';
        for (GoBottom(); !dBOF(); SKIP(-1))
            seen += CurrentName();
        return seen;
    };
    EXPECT_EQ(names(), "ABCDeFG|GFeDCBA");
    ASSERT_TRUE(GO(3));
    SetFieldText(1, "X");
    ASSERT_TRUE(Replace());
    ASSERT_TRUE(GO(2));
    ASSERT_TRUE(DeleteRec());
    ClearRecord();
    SetFieldText(1, "H");
    ASSERT_TRUE(Append());
    EXPECT_EQ(names(), "ABXDeFGH|HGFeDXBA");
    ASSERT_TRUE(Pack());
    EXPECT_EQ(names(), "AXDFGH|HGFDXA");
    ClearRecord();
    SetFieldText(1, "I");
    ASSERT_TRUE(Append());
    EXPECT_EQ(names(), "AXDFGHI|IHGFDXA");
}
