// Field references read the current record of their work area: the program's index key
// and date filter, aliases, deletion mark and record number.

#include <string>
#include <vector>

#include "expr_support.h"
#include "support/dbf_image.h"
#include "support/temp_dir.h"
#include "xbase/base/dates.h"
#include "xbase/table/table.h"

namespace {

using testsupport::ImageField;
using testsupport::ImageRecord;

// Date, a 4-digit record number, a numeric field with 2 decimals, a 10-character note and a
// logical field.
const std::vector<ImageField> kReadingFields{
    {"DATUM", 'D', 8, 0}, {"ABLESENR", 'N', 4, 0}, {"STAND", 'N', 10, 2}, {"NOTIZ", 'C', 10, 0},
    {"GEPRUEFT", 'L', 1, 0}};

class ExprFields : public exprtest::ExprTest {
protected:
    void SetUp() override
    {
        ExprTest::SetUp();
        const std::string path = dir.file("strom.dbf");
        // Record 2 carries the delete flag; record 3 is blank except for its note.
        testsupport::WriteBytes(path, testsupport::DbfImage(kReadingFields, {
            ImageRecord(kReadingFields, false, {"20010301", "  12", "   1234.50", "Ablesung", "T"}),
            ImageRecord(kReadingFields, true, {"20020115", "   3", "     -2.25", "", "F"}),
            ImageRecord(kReadingFields, false, {"        ", "    ", "          ", "ohne", " "}),
        }));
        // The alias lets the tests name this work area from another one.
        ASSERT_TRUE(xbase::USE(path + " ALIAS STROM"));
        ASSERT_TRUE(xbase::GoTop());
    }

    testsupport::TempDir dir;
};

TEST_F(ExprFields, IndexKeyOfTheProgram)
{
    // Field and function names match regardless of case.
    for (const char* key : {"Dtos(Datum) + Str(AbleseNr,4,0)", "dtos(datum)+str(ablesenr,4,0)"}) {
        xbase::CompiledExpr* expr = xbase::AssignExpr(key);
        ASSERT_NE(expr, nullptr) << key;
        EXPECT_EQ(xbase::ExprType(expr), 'C');
        EXPECT_EQ(xbase::EvaluateExpr(expr).text, "20010301  12");
        ASSERT_TRUE(xbase::GO(3));
        // A blank date converts to 8 blanks and a blank number to 0, giving "   0".
        EXPECT_EQ(xbase::EvaluateExpr(expr).text, std::string(8, ' ') + "   0");
        // Returns to record 1 so the second key starts from the same record.
        ASSERT_TRUE(xbase::GoTop());
        xbase::DisposeExpr(expr);
    }
}

TEST_F(ExprFields, DateFilterOfTheProgram)
{
    xbase::CompiledExpr* filter = xbase::AssignExpr(
        "Datum >= CtoD(\"01.03.2001\") .and. Datum <= CtoD(\"31.12.2001\")");
    ASSERT_NE(filter, nullptr) << xbase::LastErrorContext();
    EXPECT_EQ(xbase::ExprType(filter), 'L');
    std::vector<bool> verdicts;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(xbase::GO(n));
        verdicts.push_back(xbase::EvaluateExpr(filter).logical);
    }
    // Record 2 falls in the following year and record 3's blank date fails both comparisons, so
    // only record 1 passes.
    EXPECT_EQ(verdicts, (std::vector<bool>{true, false, false}));
    xbase::DisposeExpr(filter);
}

TEST_F(ExprFields, ValuesOfEveryFieldType)
{
    ASSERT_TRUE(xbase::GO(2));
    EXPECT_EQ(exprtest::Evaluate("STAND").number, -2.25);
    // An empty character field reads as its full width of blanks.
    EXPECT_EQ(exprtest::Evaluate("NOTIZ").text, std::string(10, ' '));
    EXPECT_FALSE(exprtest::Evaluate("GEPRUEFT").logical);
    // A date field evaluates to its day number.
    EXPECT_EQ(exprtest::Evaluate("DATUM").number, xbase::DayNumber(2002, 1, 15));
    EXPECT_TRUE(exprtest::Evaluate("DELETED()").logical);
    EXPECT_EQ(exprtest::Evaluate("RECNO()").number, 2);
    ASSERT_TRUE(xbase::GoTop());
    EXPECT_EQ(exprtest::Evaluate("NOTIZ").text, "Ablesung  ");
    EXPECT_TRUE(exprtest::Evaluate("GEPRUEFT .AND. .NOT. DELE()").logical);
    // TRIM removes the note's trailing blanks before the text is joined.
    EXPECT_EQ(exprtest::Evaluate("TRIM(NOTIZ) + '!'").text, "Ablesung!");
}

TEST_F(ExprFields, AliasesNameTheWorkArea)
{
    // Switching areas makes the unqualified field name unresolvable below, while each alias form
    // still reaches the table's area.
    ASSERT_TRUE(xbase::Select(2));
    for (const char* text : {"STROM->ABLESENR", "strom -> ablesenr", "STROM.ABLESENR"})
        EXPECT_EQ(exprtest::Evaluate(text).number, 12) << text;
    EXPECT_EQ(xbase::AssignExpr("ABLESENR"), nullptr);
    // An unknown alias is a compile error with code 351.
    EXPECT_EQ(xbase::AssignExpr("GAS->ABLESENR"), nullptr);
    EXPECT_EQ(xbase::LastErrorCode(), 351);
}

TEST_F(ExprFields, LoneFieldsDescribeTheResult)
{
    struct Shape { const char* text; char type; int width; int decimals; };
    // A lone character or date field reports its width; the numeric field reports width 0 but
    // keeps its 2 decimals, and concatenation drops the width.
    for (const Shape& s : {Shape{"NOTIZ", 'C', 10, 0}, Shape{"STAND", 'N', 0, 2}, Shape{"DATUM", 'D', 8, 0},
                           Shape{"NOTIZ + ''", 'C', 0, 0}}) {
        xbase::CompiledExpr* expr = xbase::AssignExpr(s.text);
        ASSERT_NE(expr, nullptr) << s.text;
        EXPECT_EQ(xbase::ExprType(expr), s.type) << s.text;
        EXPECT_EQ(xbase::ExprWidth(expr), s.width) << s.text;
        EXPECT_EQ(xbase::ExprDecimals(expr), s.decimals) << s.text;
        xbase::DisposeExpr(expr);
    }
}

TEST_F(ExprFields, FieldNameBeforeParenIsAFunction)
{
    // A name followed by a parenthesis is parsed as a function call, and no function of that name
    // exists.
    EXPECT_EQ(xbase::AssignExpr("NOTIZ('x')"), nullptr);
    EXPECT_EQ(xbase::LastErrorCode(), 351);
}

TEST_F(ExprFields, ClosedAreaGivesEmptyValuesNotStrayReads)
{
    xbase::CompiledExpr* expr = xbase::AssignExpr("NOTIZ + STR(ABLESENR, 2)");
    ASSERT_NE(expr, nullptr);
    xbase::CloseArea();
    // After the area closes the note yields empty text and the number 0, so only STR's " 0"
    // remains.
    EXPECT_EQ(xbase::EvaluateExpr(expr).text, " 0");
    xbase::DisposeExpr(expr);
}

} // namespace
