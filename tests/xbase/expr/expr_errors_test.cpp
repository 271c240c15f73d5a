// Compile errors: code 351 with the exact message and excerpt, and texts of any kind
// never crash or hang the compiler.

#include <random>
#include <string>

#include "expr_support.h"

namespace {

// One compile failure: the source text, the expected message and the bracketed excerpt that
// follows it in the error context.
struct ErrorCase {
    std::string text;
    std::string message;
    std::string excerpt;
};

std::string Report(const std::string& message, const std::string& excerpt)
{
    // Message and excerpt are joined by a carriage return and line feed, and the routine name
    // closes the text.
    return "Fehler in dBASE-Ausdruck : " + message + "\r\n" + excerpt + " [AssignExpr]";
}

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

const std::string kSyntax = "Syntax error";
// Sixty blanks push the error position past the excerpt's reach, so the front of the text gets
// cut.
const std::string kLongPrefix = std::string(60, ' ');

std::vector<ErrorCase> Cases()
{
    // When text follows the error point, the excerpt stops there and ends with "..."; the excerpt
    // keeps at most 51 characters ending at that point, with "..." in front when more text
    // precedes it.
    return {
        {"DEL()", kSyntax, "[DEL...]"},
        {"SUBSTR('ABC', 1)", kSyntax, "[SUBSTR('ABC', 1)]"},
        {"STR()", kSyntax, "[STR()]"},
        {"1 = 'a'", "PARSER:Unvereinbare Typen in Ausdruck \"=\"", "[1 = 'a']"},
        {"'a' + 1", "PARSER:Unvereinbare Typen in Ausdruck \"+\"", "['a' + 1]"},
        {"2 ^ 'a'", "PARSER:Unvereinbare Typen in Ausdruck \"** or ^\"", "[2 ^ 'a']"},
        {"-'a'", "PARSER:Unvereinbare Typen in Ausdruck \"Unary -\"", "[-'a']"},
        {".NOT. 1", "PARSER:Unvereinbare Typen in Ausdruck \".NOT.\"", "[.NOT. 1]"},
        {".NOT. 1 = 1", "PARSER:Unvereinbare Typen in Ausdruck \".NOT.\"", "[.NOT. 1 =...]"},
        {"1 .AND. .T.", "PARSER:Unvereinbare Typen in Ausdruck \".AND.\"", "[1 .AND. .T.]"},
        {"'a' $ 1", "PARSER:Unvereinbare Typen in Ausdruck \"$\"", "['a' $ 1]"},
        {".T. < .F.", "PARSER:Unvereinbare Typen in Ausdruck \"<\"", "[.T. < .F.]"},
        {"IIF(.T., 1, 2)", "PARSER:Unvereinbare Typen in Funktion \"IIF\"", "[IIF(.T., 1, 2)]"},
        {"SUBS(1, 1, 1)", "PARSER:Unvereinbare Typen in Funktion \"SUBSTR\"", "[SUBS(1, 1, 1)]"},
        {"UNKNOWN + 1", kSyntax, "[UNKNOWN...]"},
        {"DELETE", kSyntax, "[DELETE]"},
        {"(1 + 2", kSyntax, "[(1 + 2]"},
        {"1 + 2)", kSyntax, "[1 + 2)]"},
        {"1 2", kSyntax, "[1 2]"},
        {"", kSyntax, "[]"},
        {"1 +", kSyntax, "[1 +]"},
        {"'abc", kSyntax, "['abc]"},
        {"\"abc' + 'x'", kSyntax, "[\"abc' + 'x']"},
        {".5", kSyntax, "[.5]"},
        {"1.2.3", kSyntax, "[1.2.3]"},
        {"A->", kSyntax, "[A->]"},
        {"1 @ 2", kSyntax, "[1 @...]"},
        {Repeat("1234567890", 6) + " + 'a'", "PARSER:Unvereinbare Typen in Ausdruck \"+\"",
         "[..." + (Repeat("1234567890", 6) + " + 'a'").substr(15) + "]"},
        {kLongPrefix + "1 2" + std::string(20, ' ') + "+ 3", kSyntax,
         "[..." + (kLongPrefix + "1 2").substr(12) + "...]"},
        {Repeat("(", 150) + "1" + Repeat(")", 150), "Parser_stack_overflow",
         "[..." + Repeat("(", 50) + "1...]"},
        {Repeat("(", 10000) + "1" + Repeat(")", 10000), "Parser_stack_overflow",
         "[..." + Repeat("(", 51) + "...]"},
        {Repeat("-", 150) + "1", "Parser_stack_overflow", "[..." + Repeat("-", 50) + "1]"},
    };
}

class ExprCompileErrors : public exprtest::ExprTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ExprCompileErrors, ReportsCode351WithMessageAndExcerpt)
{
    const ErrorCase& c = GetParam();
    EXPECT_EQ(xbase::AssignExpr(c.text), nullptr) << c.text;
    EXPECT_EQ(xbase::LastErrorCode(), 351) << c.text;
    EXPECT_EQ(xbase::LastErrorContext(), Report(c.message, c.excerpt)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, ExprCompileErrors, ::testing::ValuesIn(Cases()));

using ExprCompiling = exprtest::ExprTest;

TEST_F(ExprCompiling, NestingUpToTheStackLimitCompiles)
{
    // 120 nested parentheses and 149 unary minus signs still compile, just under the 150 that
    // overflow above.
    EXPECT_EQ(exprtest::Evaluate(Repeat("(", 120) + "7" + Repeat(")", 120)).number, 7);
    EXPECT_EQ(exprtest::Evaluate(Repeat("-", 149) + "7").number, -7);
}

TEST_F(ExprCompiling, ClearsAnEarlierParserErrorButNoOther)
{
    EXPECT_EQ(xbase::AssignExpr("1 +"), nullptr);
    xbase::CompiledExpr* expr = xbase::AssignExpr("1");
    ASSERT_NE(expr, nullptr);
    // A successful compile clears the earlier 351 from the failed one.
    EXPECT_EQ(xbase::LastErrorCode(), 0);
    xbase::DisposeExpr(expr);

    xbase::ReportError(5, " [Pack]");
    expr = xbase::AssignExpr("1");
    // An error code other than 351 survives a successful compile.
    EXPECT_EQ(xbase::LastErrorCode(), 5);
    xbase::DisposeExpr(expr);
}

TEST_F(ExprCompiling, BinaryGarbageNeverCrashes)
{
    // A fixed seed makes every run feed the same texts to the parser.
    std::mt19937 random(20010301);
    std::uniform_int_distribution<int> length(0, 300);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string alphabet = "()+-*/^=<>#$,.'\" 1AEtT";
    for (int round = 0; round < 3000; ++round) {
        std::string text(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : text) {
            const int b = byte(random);
            // Odd rounds take any byte value, including zero; even rounds draw from expression
            // characters so more texts get past the first token.
            c = round % 2 ? static_cast<char>(b) : alphabet[static_cast<std::size_t>(b) % alphabet.size()];
        }
        xbase::ClearLastError();
        xbase::CompiledExpr* expr = xbase::AssignExpr(text);
        if (!expr) {
            // Any text the parser rejects must fail with code 351 and nothing else.
            EXPECT_EQ(xbase::LastErrorCode(), 351);
            continue;
        }
        // Texts that do compile are evaluated as well, so evaluation also sees unusual trees.
        xbase::EvaluateExpr(expr);
        xbase::DisposeExpr(expr);
    }
}

} // namespace
