// pelumo-db eval, the global date options, engine errors and usage errors.

#include <gtest/gtest.h>

#include "tools/pelumo_db_process.h"

namespace {

using testsupport::ProcessEnv;
using testsupport::RunPelumoDb;

// Global options must come before the command, so each case's options are placed ahead of "eval
// -", where the dash runs the expression without a table.
struct EvalCase {
    std::vector<std::string> options;
    std::string expression;
    std::string expected;   // type line and value line
};

TEST(PelumoDbEval, WithoutTablePrintsTypeAndOneValue)
{
    // Cases without options read "01.03.2001" day first, so 1 March plus one day gives 20010302,
    // while --date-form 0 reads it month first as 3 January. "01.03.01" gets the century 20 by
    // default and becomes 1901 with --epoch 1900. 01.03.4000 minus 28.02.4000 is 2, so 29.02.4000
    // counts as a day. Adding 0.5 leaves the date on the same day, Int(-0.5) cuts toward zero, and
    // a date pushed beyond any range prints empty.
    const EvalCase cases[] = {
        {{}, "\"Zähler \" + 'm³'", "C\n\"Zähler m³\"\n"},
        {{}, "Str(12.5, 6, 2)", "C\n\" 12.50\"\n"},
        {{}, "0.1 + 0.2", "N\n0.30000000000000004\n"},
        {{}, "7 - 10", "N\n-3\n"},
        {{}, "3 > 2 .and. .not. (\"a\" $ \"xyz\")", "L\n.T.\n"},
        {{}, "1 = 2", "L\n.F.\n"},
        {{}, "CtoD(\"01.03.2001\") + 1", "D\n20010302\n"},
        {{"--date-form", "0"}, "CtoD(\"01.03.2001\")", "D\n20010103\n"},
        {{}, "DtoC(CtoD(\"01.03.01\"))", "C\n\"01.03.2001\"\n"},
        {{"--century", "off"}, "DtoC(CtoD(\"01.03.01\"))", "C\n\"01.03.01\"\n"},
        {{"--epoch", "1900"}, "DtoS(CtoD(\"01.03.01\"))", "C\n\"19010301\"\n"},
        {{}, "CtoD(\"31.12.9999\")", "D\n99991231\n"},
        {{}, "CtoD(\"01.03.4000\") - CtoD(\"28.02.4000\")", "N\n2\n"},
        {{}, "Int(-0.5)", "N\n0\n"},
        {{}, "CtoD(\"01.01.2000\") + 0.5", "D\n20000101\n"},
        {{}, "CtoD(\"01.01.2000\") + 10^400", "D\n\n"},
        {{}, "--3", "N\n3\n"},
        // No digits for an infinity or a NaN: the stars of a number that does not fit.
        {{}, "10^400", "N\n**********\n"},
        {{}, "-(10^400)", "N\n**********\n"},
        {{}, "(-1)^0.5", "N\n**********\n"},
        {{"--date-form", "4"}, "CMonth(CtoD(\"01.08.2001\"))", "C\n\"Août     \"\n"},
        // The Russian names are held in code page 866; that form's texts print from it.
        {{"--date-form", "8"}, "CDow(CtoD(\"05.03.2001\"))", "C\n\"Понедельник\"\n"},
        {{"--date-form", "8"}, "CMonth(CtoD(\"01.03.2001\")) + \"!\"", "C\n\"Март    !\"\n"},
        {{"--date-form", "8"}, "Trim(CMonth(CtoD(\"01.05.2001\"))) == \"Май\"", "L\n.T.\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"eval", "-", c.expression});
        const auto r = RunPelumoDb(args);
        EXPECT_EQ(r.exitCode, 0) << c.expression << "\n" << r.err;
        EXPECT_EQ(r.out, c.expected) << c.expression;
    }
}

TEST(PelumoDbEval, DateFormFollowsTheUsersLanguage)
{
    // The locale in LC_ALL sets the default date form: the English one reads "01.03.2001" month
    // first as 3 January, the German one day first as 1 March.
    const auto english = RunPelumoDb({"eval", "-", "CtoD(\"01.03.2001\")"}, ProcessEnv{{{"LC_ALL", "en_US.UTF-8"}}});
    EXPECT_EQ(english.out, "D\n20010103\n");
    const auto german = RunPelumoDb({"eval", "-", "CtoD(\"01.03.2001\")"}, ProcessEnv{{{"LC_ALL", "de_DE.UTF-8"}}});
    EXPECT_EQ(german.out, "D\n20010301\n");
}

TEST(PelumoDbEval, OverATablePrintsOneValuePerVisibleRecord)
{
    testsupport::TempDir dir;
    const std::string table = dir.file("t.dbf");
    ASSERT_EQ(RunPelumoDb({"create", table, "name, C, 10, 0", "n, N, 5, 0"}).exitCode, 0);
    for (const char* row : {"3", "1", "2"})
        ASSERT_EQ(RunPelumoDb({"append", table, std::string("name=Öl") + row, std::string("n=") + row}).exitCode, 0);
    // Record 2 (n=1) is marked deleted yet still listed, as Deleted() shows with .F., .T., .F.;
    // the filter n > 1 keeps records 1 (n=3) and 3 (n=2), giving 6 and 4.
    ASSERT_EQ(RunPelumoDb({"delete", table, "2"}).exitCode, 0);

    // The name comes padded to the field's 10 characters, Öl3 plus seven spaces, with Ö counted as
    // one character.
    EXPECT_EQ(RunPelumoDb({"eval", table, "name"}).out, "C\n\"Öl3       \"\n\"Öl1       \"\n\"Öl2       \"\n");
    EXPECT_EQ(RunPelumoDb({"eval", table, "n * 2", "--filter", "n > 1"}).out, "N\n6\n4\n");
    EXPECT_EQ(RunPelumoDb({"eval", table, "Deleted()"}).out, "L\n.F.\n.T.\n.F.\n");
}

TEST(PelumoDbErrors, EngineErrorsEndWithTheirCodeAndReport)
{
    testsupport::TempDir dir;
    const auto missing = RunPelumoDb({"dump", dir.file("fehlt.dbf")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err.rfind("Fehler Nr. 2 (Datei nicht gefunden)\n", 0), 0u) << missing.err;
    EXPECT_NE(missing.err.find("fehlt.dbf"), std::string::npos) << missing.err;

    const std::string bad = dir.file("kein.dbf");
    // A missing table exits with 2. These 31 bytes are one short of the 32-byte header, which
    // gives 210.
    testsupport::WriteBytes(bad, std::vector<unsigned char>(31, 0x03));
    const auto shortHeader = RunPelumoDb({"info", bad});
    EXPECT_EQ(shortHeader.exitCode, 210);
    EXPECT_EQ(shortHeader.err.rfind("Fehler Nr. 210 (Keine dBASE-Datei)\n", 0), 0u) << shortHeader.err;
    EXPECT_NE(shortHeader.err.find("Prolog ist kleiner als 32 Bytes"), std::string::npos);

    // Codes above 255 keep their low eight bits in the process status.
    const auto compile = RunPelumoDb({"eval", "-", "(1 + "});
    // 351 % 256 is 95, the status the caller sees for the compile error of the unclosed bracket.
    EXPECT_EQ(compile.exitCode, 351 % 256);
    EXPECT_EQ(compile.err.rfind("Fehler Nr. 351 ", 0), 0u) << compile.err;
    EXPECT_EQ(compile.out, "");
}

TEST(PelumoDbErrors, UsageErrorsExitWith64)
{
    // Each case is a malformed call: no command, an unknown command, option values that are not
    // accepted, a command without its file, an unknown option, a filter on eval without a table, a
    // field given without commas, and a record number that is no number.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"gibtsnicht"},
        {"--date-form", "x", "eval", "-", "1"},
        {"--century", "ja", "eval", "-", "1"},
        {"info"},
        {"dump", "a.dbf", "--sortiert"},
        {"eval", "-", "1", "--filter", "1 = 1"},
        {"create", "a.dbf", "datum D 8"},
        {"replace", "a.dbf", "null", "x=1"},
    };
    for (const auto& args : cases) {
        const auto r = RunPelumoDb(args);
        EXPECT_EQ(r.exitCode, 64) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.err.find("Aufruf: pelumo-db"), std::string::npos) << r.err;
    }
}

} // namespace
