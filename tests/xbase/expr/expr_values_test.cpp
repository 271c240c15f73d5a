// Expression results: one table of (expression, type, value).
// Values: C the text, N and D numbers (D written as YYYYMMDD), L "T" or "F".

#include <cmath>
#include <string>

#include "expr_support.h"
#include "xbase/base/dates.h"

namespace {

using exprtest::Evaluate;

struct ValueCase {
    const char* text;
    char type;
    std::string value;
};

// Turns a result into comparable text: logical as T or F, dates as YYYYMMDD, numbers through
// std::to_string, anything else as its text.
std::string Shown(const xbase::ExprResult& result)
{
    switch (result.type) {
    case 'L': return result.logical ? "T" : "F";
    case 'D': return xbase::DayNumberToDtos(static_cast<long>(result.number));
    case 'N': return std::to_string(result.number);
    default: return result.text;
    }
}

std::string Expected(const ValueCase& c)
{
    // Expected numbers go through the same std::to_string path, so "3.5" compares with 3.500000.
    return c.type == 'N' ? std::to_string(std::stod(c.value)) : c.value;
}

const ValueCase kCases[] = {
    // Arithmetic and precedence: every level associates to the left, prefix binds tightest.
    {"1+2*3", 'N', "7"},
    {"(1+2)*3", 'N', "9"},
    {"-2^2", 'N', "4"},
    {"2^3^2", 'N', "64"},
    {"2**3", 'N', "8"},
    {"10-4-3", 'N', "3"},
    {"16/4/2", 'N', "2"},
    {"7/2", 'N', "3.5"},
    {"2*-3", 'N', "-6"},
    {"+4 - -1", 'N', "5"},
    {"1.5E2", 'N', "150"},
    {"1\t+\t2", 'N', "3"},
    // Logical words and comparisons.
    {".NOT. .T.", 'L', "F"},
    {".T. .OR. .T. .AND. .F.", 'L', "T"},
    {".NOT. .F. .AND. .F.", 'L', "F"},
    {".t. .and. .f.", 'L', "F"},
    {".T. = 1 < 2", 'L', "T"},
    {"1 = 1 = .T.", 'L', "T"},
    {"1 <> 2", 'L', "T"},
    {"1 # 1", 'L', "F"},
    {"3 <= 3", 'L', "T"},
    {"4 >= 5", 'L', "F"},
    {".T. <> .F.", 'L', "T"},
    // Texts: "=" is a prefix test, "==" and "<>" are exact, "$" is containment.
    {"'ABCD' = 'AB'", 'L', "T"},
    {"'AB' = 'ABCD'", 'L', "F"},
    {"'ABCD' = ''", 'L', "F"},
    {"'ABCD' == 'AB'", 'L', "F"},
    {"'AB' == 'AB'", 'L', "T"},
    {"'ABCD' <> 'AB'", 'L', "T"},
    {"'AB' < 'ABC'", 'L', "T"},
    {"'B' > 'ABC'", 'L', "T"},
    {"'AB' <= 'AB'", 'L', "T"},
    {"'ab' < 'AB'", 'L', "F"},
    {"'BC' $ 'ABCD'", 'L', "T"},
    {"'X' $ 'ABCD'", 'L', "F"},
    {"'ab' + \"cd\"", 'C', "abcd"},
    {"'ab  ' + 'cd'", 'C', "ab  cd"},
    {"'ab  ' - 'cd'", 'C', "abcd  "},
    {"'aBc'", 'C', "aBc"},
    {"LEN(REPLICATE('a',200) + REPLICATE('b',200))", 'N', "255"},
    // Dates are day numbers.
    {"CTOD('01.03.2001') + 1", 'D', "20010302"},
    {"1 + CTOD('28.02.2001')", 'D', "20010301"},
    {"CTOD('01.03.2001') - 1", 'D', "20010228"},
    {"CTOD('01.03.2000') - CTOD('01.02.2000')", 'N', "29"},
    {"CTOD('01.03.2001') > CTOD('28.02.2001')", 'L', "T"},
    {"CTOD('1.3.01') = CTOD('01.03.2001')", 'L', "T"},
    // Functions.
    {"ABS(-3.5)", 'N', "3.5"},
    {"ASC('A')", 'N', "65"},
    {"AT('CD','ABCD')", 'N', "3"},
    {"AT('X','ABCD')", 'N', "0"},
    {"CDOW(CTOD('05.03.2001'))", 'C', "Montag    "},
    {"CHR(65)", 'C', "A"},
    {"CMONTH(CTOD('01.03.2001'))", 'C', "M\x84rz     "},
    {"CMON(CTOD('01.03.2001'))", 'C', "M\x84rz     "},
    {"DAY(CTOD('31.12.1999'))", 'N', "31"},
    {"MONTH(CTOD('31.12.1999'))", 'N', "12"},
    {"YEAR(CTOD('31.12.1999'))", 'N', "1999"},
    {"DOW(CTOD('05.03.2001'))", 'N', "2"},
    {"DTOC(CTOD('1.3.01'))", 'C', "01.03.2001"},
    {"DTOS(CTOD('01.03.2001'))", 'C', "20010301"},
    {"DTOS(CTOD(''))", 'C', "        "},
    {"IIF(.T., 'a', 'b')", 'C', "a"},
    {"IIF(1 > 2, 'a', 'b')", 'C', "b"},
    {"INT(-3.7)", 'N', "-3"},
    {"INT(3.7)", 'N', "3"},
    {"LEFT('ABCD', 2)", 'C', "AB"},
    {"LEFT('AB', 5)", 'C', "AB"},
    {"LEN('ABC ')", 'N', "4"},
    {"LOWER('AbC1')", 'C', "abc1"},
    {"LTRIM('  a ')", 'C', "a "},
    {"MAX(1, 2)", 'N', "2"},
    {"MIN(1, 2)", 'N', "1"},
    {"MAX(CTOD('01.01.2001'), CTOD('01.02.2001'))", 'D', "20010201"},
    {"MIN(CTOD('01.01.2001'), CTOD('01.02.2001'))", 'D', "20010101"},
    {"MOD(7, 3)", 'N', "1"},
    {"MOD(-7, 3)", 'N', "-1"},
    {"MOD(7.9, 3)", 'N', "1"},
    {"REPLICATE('ab', 3)", 'C', "ababab"},
    {"REPL('ab', 0)", 'C', ""},
    {"LEN(REPLICATE('abc', 100))", 'N', "255"},
    {"RIGHT('ABCD', 2)", 'C', "CD"},
    {"ROUND(2.5, 0)", 'N', "3"},
    {"ROUND(-2.5, 0)", 'N', "-3"},
    {"ROUND(1234, -2)", 'N', "1200"},
    {"ROUND(3.14159, 2)", 'N', "3.14"},
    {"RTRIM('a  ')", 'C', "a"},
    {"TRIM(' a  ')", 'C', " a"},
    {"SOUNDEX('Robert')", 'C', "R163"},
    {"SOUNDEX('Ashcraft')", 'C', "A261"},
    {"SOUNDEX('Tymczak')", 'C', "T522"},
    {"SOUNDEX('  ')", 'C', "0000"},
    {"SPACE(3)", 'C', "   "},
    {"STR(12)", 'C', "        12"},
    {"STR(12.5, 5, 1)", 'C', " 12.5"},
    {"STR(-1.25, 6, 1)", 'C', "  -1.3"},
    {"STR(2.5, 1)", 'C', "3"},
    {"STR(123456, 3)", 'C', "***"},
    {"STR(12, 0)", 'C', ""},
    {"STR(12, -3)", 'C', ""},
    {"STR(-3.5, 1, 2)", 'C', "*"},
    {"str(12,4,0)", 'C', "  12"},
    {"STUFF('ABCDEF', 2, 3, 'xy')", 'C', "AxyEF"},
    {"SUBSTR('ABCDEF', 2, 3)", 'C', "BCD"},
    {"SUBS('ABC', 5, 2)", 'C', ""},
    {"UPPER('abc')", 'C', "ABC"},
    {"VAL('12.5  ')", 'N', "12.5"},
    {"VAL(' -3')", 'N', "-3"},
    {"VAL('abc')", 'N', "0"},
    {"DELE() = DELETED()", 'L', "T"},
    {"UPPER(LOWER('Ab') + LOWER('Cd')) + UPPER(DTOS(CTOD('01.03.2001')))", 'C', "ABCD20010301"},
};

class ExprValues : public exprtest::ExprTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ExprValues, EvaluatesToTypeAndValue)
{
    const ValueCase& c = GetParam();
    const xbase::ExprResult result = Evaluate(c.text);
    EXPECT_EQ(result.type, c.type) << c.text;
    EXPECT_EQ(Shown(result), Expected(c)) << c.text;
    EXPECT_EQ(xbase::LastErrorCode(), 0) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, ExprValues, ::testing::ValuesIn(kCases));

using ExprEvaluation = exprtest::ExprTest;

TEST_F(ExprEvaluation, DivisionAndModByZeroGoOnWithTheStandInQuotient)
{
    for (const char* text : {"1/0", "MOD(5, 0)", "MOD(5, 0.5)"}) {
        xbase::ClearLastError();
        const xbase::ExprResult result = Evaluate(text);
        // Each division by zero yields 1e250, sets code 358, and evaluation continues.
        EXPECT_EQ(result.number, 1e250) << text;
        EXPECT_EQ(xbase::LastErrorCode(), 358) << text;
        EXPECT_EQ(xbase::LastErrorContext(), "Auswertungsfehler: Division durch 0 [Evaluate/Engine]");
    }
    // 1e250 - 1e250 + 7 evaluates to 7, so STR shows "  7".
    EXPECT_EQ(Evaluate("STR(1/0 - 1/0 + 7, 3)").text, "  7");
}

TEST_F(ExprEvaluation, TodayComesFromTheClock)
{
    const xbase::ExprResult result = Evaluate("DATE()");
    EXPECT_EQ(result.type, 'D');
    // Only requires a date later than a fixed day number, so the check holds on any current clock.
    EXPECT_GT(result.number, xbase::DayNumber(2024, 1, 1));
}

TEST_F(ExprEvaluation, RepeatedEvaluationGivesTheSameResult)
{
    xbase::CompiledExpr* expr = xbase::AssignExpr("STR(3,2) + IIF(.T., 'x' - 'y', SPACE(2)) + DTOS(CTOD('2.1.2003'))");
    ASSERT_NE(expr, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(xbase::EvaluateExpr(expr).text, " 3xy20030102");
    xbase::DisposeExpr(expr);
}

TEST_F(ExprEvaluation, ResultDescription)
{
    struct Shape { const char* text; char type; int width; int decimals; };
    // Arithmetic results take this default as their decimal count, so "1 + 1" reports 2.
    xbase::SetDefaultDecimals(2);
    for (const Shape& s : {Shape{"CTOD('')", 'D', 8, 0}, Shape{"'abc'", 'C', 0, 0},
                           Shape{"1 + 1", 'N', 0, 2}, Shape{"1 > 0", 'L', 0, 0}}) {
        xbase::CompiledExpr* expr = xbase::AssignExpr(s.text);
        ASSERT_NE(expr, nullptr) << s.text;
        EXPECT_EQ(xbase::ExprType(expr), s.type) << s.text;
        EXPECT_EQ(xbase::ExprWidth(expr), s.width) << s.text;
        EXPECT_EQ(xbase::ExprDecimals(expr), s.decimals) << s.text;
        EXPECT_EQ(xbase::ExprText(expr), s.text);
        xbase::DisposeExpr(expr);
    }
}

TEST_F(ExprEvaluation, TextsBeyond255CharactersAreCut)
{
    std::string text;
    while (text.size() < 300)
        text += "1+";
    xbase::CompiledExpr* expr = xbase::AssignExpr(text);
    ASSERT_NE(expr, nullptr) << xbase::LastErrorContext();
    EXPECT_EQ(xbase::ExprText(expr), text.substr(0, 255));
    EXPECT_EQ(xbase::EvaluateExpr(expr).number, 128);
    xbase::DisposeExpr(expr);
}

TEST_F(ExprEvaluation, HooksReachTheParserOnlyWhileInstalled)
{
    const xbase::ParserHooks* hooks = xbase::Parser();
    ASSERT_NE(hooks, nullptr);
    xbase::CompiledExpr* expr = hooks->compile("'a' + 'b'");
    ASSERT_NE(expr, nullptr);
    EXPECT_EQ(hooks->evaluate(expr).text, "ab");
    EXPECT_EQ(hooks->text(expr), "'a' + 'b'");
    hooks->dispose(expr);
    // After uninstalling, Parser() must return null; installing again restores the state SetUp
    // left for later code.
    xbase::UninstallParser();
    EXPECT_EQ(xbase::Parser(), nullptr);
    xbase::InstallParser();
}

} // namespace
