/*
 * Checks when a filter or while condition on a work area starts to act, and what happens when it
 * cannot be set up. A callback filter needs no parser, while filters and while conditions given as
 * expressions go through the registered parser hooks; a test removes those hooks to check the
 * error path and then restores them.
 */
#include "table_test_support.h"
#include "xbase/expr/expr.h"

using namespace xbase;

// The installed hooks are saved before being removed and registered again at the end, so tests run
// later in the same process still have a parser; in between, both setters fail with 220 and leave
// no filter on.
TEST_F(TableTest, FilterExpressionsNeedTheParser)
{
    ASSERT_TRUE(USE(WriteNamedTable("AB")));
    const ParserHooks* installed = Parser();
    RegisterParserHooks(nullptr);
    EXPECT_FALSE(Set_Filter_To("NUM > 1"));
    EXPECT_EQ(LastErrorCode(), 220);
    EXPECT_EQ(LastErrorContext(), "TZParser unit not linked in. [Set_Filter_To]");
    EXPECT_FALSE(Set_While_To("NUM > 1"));
    EXPECT_EQ(LastErrorContext(), "TZParser unit not linked in. [Set_While_To]");
    EXPECT_FALSE(IsFilterOn());
    RegisterParserHooks(installed);
}

TEST_F(TableTest, FilterCallbackIsReplacedAndRemoved)
{
    ASSERT_TRUE(USE(WriteNamedTable("AB")));
    SetFilterCallback([] { return GetFieldNumber(2) == 2; });
    EXPECT_EQ(RecNo(), 1);                         // the filter counts from the next positioning
    GoTop();
    EXPECT_EQ(RecNo(), 2);
    // Passing nullptr removes the callback, so GoTop lands on record 1, which the callback had
    // hidden.
    SetFilterCallback(nullptr);
    EXPECT_FALSE(IsFilterOn());
    GoTop();
    EXPECT_EQ(RecNo(), 1);
}

namespace {

class ExpressionFilterTest : public TableTest {
protected:
    // Set_Filter_To and Set_While_To fail with 220 without parser hooks, so every test in this
    // fixture installs the parser first.
    void SetUp() override { InstallParser(); }
};

const std::vector<testsupport::ImageField>& ReadingDates()
{
    static const std::vector<testsupport::ImageField> fields{{"DATUM", 'D', 8, 0}, {"ABLESENR", 'N', 4, 0}};
    return fields;
}

} // namespace

TEST_F(ExpressionFilterTest, FilterExpressionTakesEffectAtTheNextPositioning)
{
    ASSERT_TRUE(USE(WriteNamedTable("ABCD")));
    // Blanks around the expression are accepted; the filter keeps only B and C, so GoTop and
    // GoBottom land on them and one SKIP past C ends at end of file.
    ASSERT_TRUE(Set_Filter_To("  NUM >= 2 .AND. NUM <= 3  "));
    EXPECT_TRUE(IsFilterOn());
    EXPECT_EQ(RecNo(), 1);
    ASSERT_TRUE(GoTop());
    EXPECT_EQ(CurrentName(), "B");
    ASSERT_TRUE(GoBottom());
    EXPECT_EQ(CurrentName(), "C");
    ASSERT_TRUE(SKIP(1));
    EXPECT_TRUE(dEOF());
    // An empty expression switches the filter off rather than failing.
    ASSERT_TRUE(Set_Filter_To(""));
    EXPECT_FALSE(IsFilterOn());
    ASSERT_TRUE(GoTop());
    EXPECT_EQ(RecNo(), 1);
}

TEST_F(ExpressionFilterTest, TheProgramsDateFilterSelectsOneYear)
{
    std::vector<std::string> records;
    int n = 0;
    for (const char* date : {"20001231", "20010301", "20010615", "20011231", "20020101"})
        records.push_back(testsupport::ImageRecord(ReadingDates(), false, {date, "   " + std::to_string(++n)}));
    ASSERT_TRUE(USE(WriteTable("strom.dbf", ReadingDates(), records)));
    // The expression names the field as Datum although it is stored as DATUM; CtoD reads the
    // day.month.year form, so of the five readings only numbers 2, 3 and 4 pass.
    ASSERT_TRUE(Set_Filter_To("Datum >= CtoD(\"01.03.2001\") .and. Datum <= CtoD(\"31.12.2001\")"));
    std::vector<std::int32_t> seen;
    for (GoTop(); !dEOF(); SKIP(1))
        seen.push_back(RecNo());
    EXPECT_EQ(seen, (std::vector<std::int32_t>{2, 3, 4}));
}

TEST_F(ExpressionFilterTest, WhileExpressionEndsTheRun)
{
    ASSERT_TRUE(USE(WriteNamedTable("ABCD")));
    // From record 1, SKIP(3) would reach record 4, but the while condition stops holding once NUM
    // reaches 3, so the move ends at end of file.
    ASSERT_TRUE(Set_While_To("NUM < 3"));
    EXPECT_TRUE(IsWhileOn());
    ASSERT_TRUE(SKIP(3));
    EXPECT_TRUE(dEOF());
}

TEST_F(ExpressionFilterTest, FilterThatDoesNotCompileLeavesNoFilter)
{
    ASSERT_TRUE(USE(WriteNamedTable("AB")));
    ASSERT_TRUE(Set_Filter_To("NUM = 2"));
    // A failed compile (351) also drops the filter set just before, so GoTop shows record 1 again,
    // which NUM = 2 had hidden.
    EXPECT_FALSE(Set_Filter_To("NUM >"));
    EXPECT_EQ(LastErrorCode(), 351);
    EXPECT_FALSE(IsFilterOn());
    ASSERT_TRUE(GoTop());
    EXPECT_EQ(RecNo(), 1);
}
