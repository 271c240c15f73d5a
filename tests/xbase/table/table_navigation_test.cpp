/*
 * Checks how the current work area moves through tables written by WriteNamedTable. GoTop,
 * GoBottom, SKIP and GO set the record number and the BOF and EOF flags. Deleted records (when
 * hideDeleted is set), the filter callback and the while callback decide where a SKIP lands or
 * stops. GO in these tests lands on deleted and filtered records alike. Each test opens a fresh
 * table, sets options or callbacks, moves, and checks the position through ExpectPosition or the
 * error through LastErrorCode and LastErrorContext.
 */
#include <cctype>

#include "table_test_support.h"

using namespace xbase;

namespace {

// Where the area stands; at EOF recNo is one past the last record, as in {4, false, true} for a
// three-record table.
struct Position {
    std::int32_t recNo;
    bool bof;
    bool eof;
};

// Compares all three parts, so a test fails on any one of them and not only on the record number.
void ExpectPosition(Position expected)
{
    EXPECT_EQ(RecNo(), expected.recNo);
    EXPECT_EQ(dBOF(), expected.bof);
    EXPECT_EQ(dEOF(), expected.eof);
}

} // namespace

TEST_F(TableTest, HiddenDeletedRecordsAreSteppedOverBothWays)
{
    // Record 2 of "AbC" is deleted; once hidden, it is passed forward from 1 to 3 and backward
    // from 3 to 1.
    ASSERT_TRUE(USE(WriteNamedTable("AbC")));
    tableSettings().hideDeleted = true;
    ASSERT_TRUE(GoTop());
    ExpectPosition({1, false, false});
    ASSERT_TRUE(SKIP(1));
    ExpectPosition({3, false, false});
    EXPECT_EQ(CurrentName(), "C");
    ASSERT_TRUE(SKIP(1));
    // Stepping past the last visible record lands on 4, which is RecCount()+1, with EOF set.
    ExpectPosition({4, false, true});
    EXPECT_EQ(GetFieldText(1), "     ");      // the field buffer is cleared at EOF
    EXPECT_EQ(GetFieldNumber(2), 0);
    // GO places the area on record 3 for the backward step.
    GO(3);
    ASSERT_TRUE(SKIP(-1));
    ExpectPosition({1, false, false});
    EXPECT_EQ(CurrentName(), "A");
}

TEST_F(TableTest, ShownDeletedRecordsAreVisited)
{
    // The fixture leaves hideDeleted at its default, so the deleted record 2 is the next step.
    ASSERT_TRUE(USE(WriteNamedTable("AbC")));
    ASSERT_TRUE(SKIP(1));
    ExpectPosition({2, false, false});
    EXPECT_TRUE(Deleted());
}

TEST_F(TableTest, SkipEndsAtEofEvenWhenOnlyHiddenRecordsFollow)
{
    // Records 4 and 5 of "AbCde" are deleted, so the step from 3 finds nothing visible and stops
    // at 6, one past the end; the step back returns to 3.
    ASSERT_TRUE(USE(WriteNamedTable("AbCde")));
    tableSettings().hideDeleted = true;
    GO(3);
    ASSERT_TRUE(SKIP(1));
    ExpectPosition({6, false, true});
    ASSERT_TRUE(SKIP(-1));
    ExpectPosition({3, false, false});
}

TEST_F(TableTest, SkipBackFromFirstVisibleStaysThereWithBof)
{
    // With "aBC" GoTop lands on record 2, the first visible one; the backward skip sets BOF but
    // keeps record 2.
    ASSERT_TRUE(USE(WriteNamedTable("aBC")));
    tableSettings().hideDeleted = true;
    ASSERT_TRUE(GoTop());
    ExpectPosition({2, false, false});
    ASSERT_TRUE(SKIP(-1));
    ExpectPosition({2, true, false});
    EXPECT_EQ(CurrentName(), "B");
    ASSERT_TRUE(SKIP(-1));                        // at BOF nothing happens
    ExpectPosition({2, true, false});
}

TEST_F(TableTest, SkipCountsOnlyVisibleRecords)
{
    // The visible records are 1, 4, 6 and 7: two steps from 1 pass 4 and reach 6, two back pass 4
    // and reach 1, which was reached, so BOF stays false.
    ASSERT_TRUE(USE(WriteNamedTable("AbcDeFG")));
    tableSettings().hideDeleted = true;
    ASSERT_TRUE(SKIP(2));
    EXPECT_EQ(RecNo(), 6);
    ASSERT_TRUE(SKIP(-2));
    EXPECT_EQ(RecNo(), 1);
    EXPECT_FALSE(dBOF());
}

TEST_F(TableTest, FilterNobodySatisfiesGivesEofFromTopAndBothFromBottom)
{
    ASSERT_TRUE(USE(WriteNamedTable("ABC")));
    // A filter that rejects every record: GoTop ends at EOF only, GoBottom at record 4 with both
    // flags.
    SetFilterCallback([] { return false; });
    EXPECT_TRUE(IsFilterOn());
    ASSERT_TRUE(GoTop());
    ExpectPosition({4, false, true});
    ASSERT_TRUE(GoBottom());
    ExpectPosition({4, true, true});
}

TEST_F(TableTest, FilterCallbackDecidesVisibility)
{
    ASSERT_TRUE(USE(WriteNamedTable("ABCD")));
    // NUM holds the 1-based position given by WriteNamedTable, so only B (2) and D (4) pass.
    SetFilterCallback([] { return static_cast<int>(GetFieldNumber(2)) % 2 == 0; });
    ASSERT_TRUE(GoTop());
    EXPECT_EQ(CurrentName(), "B");
    ASSERT_TRUE(SKIP(1));
    EXPECT_EQ(CurrentName(), "D");
    ASSERT_TRUE(GoBottom());
    EXPECT_EQ(CurrentName(), "D");
    ASSERT_TRUE(SKIP(-1));
    EXPECT_EQ(CurrentName(), "B");
}

TEST_F(TableTest, FilterThatSelectsAnotherAreaLeavesTheCurrentAreaAlone)
{
    ASSERT_TRUE(USE(WriteNamedTable("AB")));
    // The filter makes area 7 current while it runs; after GoTop area 1 is current again.
    SetFilterCallback([] {
        Select(7);
        return true;
    });
    ASSERT_TRUE(GoTop());
    EXPECT_EQ(CurrentAreaNumber(), 1);
}

TEST_F(TableTest, GoReachesDeletedAndFilteredRecords)
{
    ASSERT_TRUE(USE(WriteNamedTable("AbC")));
    tableSettings().hideDeleted = true;
    // GO reaches record 2 although it is deleted and hidden, and record 3 although the filter
    // rejects NUM 3.
    SetFilterCallback([] { return GetFieldNumber(2) != 3; });
    ASSERT_TRUE(GO(2));
    ExpectPosition({2, false, false});
    EXPECT_TRUE(Deleted());
    ASSERT_TRUE(GO(3));
    EXPECT_EQ(CurrentName(), "C");
}

TEST_F(TableTest, GoOutsideTheTableFailsWithEof)
{
    const std::string path = WriteNamedTable("AB");
    ASSERT_TRUE(USE(path));
    // With two records GO(3) fails with 212, yet it leaves the area at recNo 3 with EOF set.
    EXPECT_FALSE(GO(3));
    EXPECT_EQ(LastErrorCode(), 212);
    EXPECT_EQ(LastErrorContext(), "Ungültige Datensatznr. = 3 Datenbank \"" + path + "\" [GO]");
    ExpectPosition({3, false, true});
}

TEST_F(TableTest, SkipAtEofFailsAndStaysAtEof)
{
    const std::string path = WriteNamedTable("AB");
    ASSERT_TRUE(USE(path));
    ASSERT_TRUE(GoBottom());
    // From the last record one SKIP reaches EOF successfully; the next fails with 212 and does not
    // move.
    ASSERT_TRUE(SKIP(1));
    EXPECT_FALSE(SKIP(1));
    EXPECT_EQ(LastErrorCode(), 212);
    EXPECT_EQ(LastErrorContext(), "Datenbank \"" + path + "\" ist hinter EOF. [SKIP]");
    ExpectPosition({3, false, true});
    ASSERT_TRUE(SKIP(-1));                        // and back from EOF onto the last record
    ExpectPosition({2, false, false});
}

TEST_F(TableTest, EmptyTableIsBofAndEofEverywhere)
{
    const std::string path = WriteNamedTable("");
    ASSERT_TRUE(USE(path));
    // An empty file opens at recNo 0 with both flags; GoTop succeeds there, SKIP(1) does not.
    ExpectPosition({0, true, true});
    ASSERT_TRUE(GoTop());
    ExpectPosition({0, true, true});
    EXPECT_FALSE(SKIP(1));
    EXPECT_EQ(LastErrorContext(), "Datenbank \"" + path + "\" ist leer. [SKIP]");
    EXPECT_TRUE(dBOF());
    EXPECT_TRUE(dEOF());
}

TEST_F(TableTest, SkipZeroRereadsTheCurrentRecord)
{
    const std::string path = WriteNamedTable("AB");
    ASSERT_TRUE(USE(path));
    // The unsaved text XYZ is dropped when SKIP(0) loads the stored record again.
    SetFieldText(1, "XYZ");
    ASSERT_TRUE(SKIP(0));
    EXPECT_EQ(CurrentName(), "A");
}

TEST_F(TableTest, WhileConditionEndsSkipRuns)
{
    ASSERT_TRUE(USE(WriteNamedTable("ABCDE")));
    // The while condition holds for NUM 1 to 3, so the run ends with EOF once record 4 fails it;
    // backward from 3 with NUM >= 2, record 1 fails and the run stops on 2 with BOF.
    SetWhileCallback([] { return GetFieldNumber(2) <= 3; });
    EXPECT_TRUE(IsWhileOn());
    ASSERT_TRUE(SKIP(10));
    EXPECT_TRUE(dEOF());
    GO(3);
    SetWhileCallback([] { return GetFieldNumber(2) >= 2; });
    ASSERT_TRUE(SKIP(-10));
    ExpectPosition({2, true, false});
}

TEST_F(TableTest, AfterMoveCallbackRunsAfterPositioningAndMayNotMove)
{
    ASSERT_TRUE(USE(WriteNamedTable("ABC")));
    int calls = 0;
    // Each of GoTop, SKIP, GO and GoBottom calls the after-move callback once, four calls in all.
    SetAfterMoveCallback([&calls] { ++calls; });
    GoTop();
    SKIP(1);
    GO(3);
    GoBottom();
    EXPECT_EQ(calls, 4);
    // A callback that sets recNo itself makes GO fail with 224.
    SetAfterMoveCallback([] { CurrentArea().table.recNo = 1; });
    EXPECT_FALSE(GO(2));
    EXPECT_EQ(LastErrorCode(), 224);
}

TEST_F(TableTest, RecordCutShortByTheEndOfTheFileReports213AndTheRestStaysUsable)
{
    const std::string path = WriteNamedTable("ABC");
    auto bytes = testsupport::ReadBytes(path);
    bytes.resize(bytes.size() - 4);               // marker and the last three bytes of C
    testsupport::WriteBytes(path, bytes);
    ASSERT_TRUE(USE(path));
    // Records 1 and 2 stay whole. A SKIP from 2 succeeds but reports 213 and stops at EOF (recNo
    // 4). GoBottom reports 213 and lands on B. GO(3) fails with 213 while GO(1) still works.
    EXPECT_EQ(CurrentName(), "A");
    GO(2);
    ClearLastError();
    EXPECT_TRUE(SKIP(1));
    EXPECT_EQ(LastErrorCode(), 213);
    ExpectPosition({4, false, true});
    ClearLastError();
    GoBottom();
    EXPECT_EQ(LastErrorCode(), 213);
    EXPECT_EQ(CurrentName(), "B");
    ASSERT_TRUE(SKIP(-1));
    EXPECT_EQ(CurrentName(), "A");
    EXPECT_FALSE(GO(3));
    EXPECT_EQ(LastErrorCode(), 213);
    EXPECT_TRUE(GO(1));
}

// A step of one record in file order goes the short way while nothing can hide a record or
// end the walk; what arrives during the walk counts from the very next step.
TEST_F(TableTest, SkipOneHeedsWhatIsSetDuringTheWalk)
{
    ASSERT_TRUE(USE(WriteNamedTable("ABcDEFGH") + " EXCLUSIVE"));
    ASSERT_TRUE(SKIP(1));
    EXPECT_EQ(CurrentName(), "B");
    // Hiding deleted records now makes the step from B pass c and reach D.
    tableSettings().hideDeleted = true;
    ASSERT_TRUE(SKIP(1));
    EXPECT_EQ(CurrentName(), "D");
    // The filter rejects NUM 5, so the step from D passes E and reaches F.
    SetFilterCallback([] { return GetFieldNumber(2) != 5; });
    ASSERT_TRUE(SKIP(1));
    EXPECT_EQ(CurrentName(), "F");
    SetFilterCallback(nullptr);
    // With the filter cleared, the while condition stops at NUM 8: F steps to G, and the next step
    // ends at EOF, recNo 9.
    SetWhileCallback([] { return GetFieldNumber(2) != 8; });
    ASSERT_TRUE(SKIP(1));
    EXPECT_EQ(CurrentName(), "G");
    ASSERT_TRUE(SKIP(1));
    ExpectPosition({9, false, true});
}

// Read ahead in blocks, a record cut short by the end of the file ends a forward scan
// with 213 just as a record read on its own does.
TEST_F(TableTest, ScanOfAnExclusiveTableEndsAtARecordCutShortWith213)
{
    const std::string path = WriteNamedTable("ABC");
    auto bytes = testsupport::ReadBytes(path);
    bytes.resize(bytes.size() - 4);               // marker and the last three bytes of C
    testsupport::WriteBytes(path, bytes);
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    std::string seen;
    ClearLastError();
    // The loop collects A and B; the SKIP onto the cut record sets EOF and ends it.
    for (GoTop(); !dEOF(); SKIP(1))
        seen += CurrentName();
    EXPECT_EQ(seen, "AB");
    EXPECT_EQ(LastErrorCode(), 213);
    ExpectPosition({4, false, true});
}
