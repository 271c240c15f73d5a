// pelumo-db index, find, check with indexes and index upkeep on append, and recalc.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "tools/pelumo_db_process.h"
#include "xbase/ndx/ndx_test_support.h"

namespace {

using testsupport::RunPelumoDb;

class PelumoDbIndex : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunPelumoDb({"create", table, "name, C, 10, 0", "n, N, 5, 0"}).exitCode, 0);
        for (const char* name : {"Öl", "Bier", "Äpfel", "Milch"})
            ASSERT_EQ(RunPelumoDb({"append", table, std::string("name=") + name}).exitCode, 0);
        const auto r = RunPelumoDb({"index", table, ndx, "name"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    std::string RecnosInIndexOrder()
    {
        const auto r = RunPelumoDb({"eval", table, "Str(Recno(), 1)", "--index", ndx});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }

    testsupport::TempDir dir;
    std::string table = dir.file("t.dbf");
    std::string ndx = dir.file("t.ndx");
};

TEST_F(PelumoDbIndex, UmlautKeysSortSpelledOut)
{
    // aepfel, bier, milch, oel
    EXPECT_EQ(RecnosInIndexOrder(), "C\n\"3\"\n\"2\"\n\"4\"\n\"1\"\n");
    EXPECT_EQ(RunPelumoDb({"check", table, ndx}).out, "ok\n");
}

TEST_F(PelumoDbIndex, FindAndFindExact)
{
    EXPECT_EQ(RunPelumoDb({"find", table, ndx, "Milch"}).out, "found 4\n");
    EXPECT_EQ(RunPelumoDb({"find", table, ndx, "Mi"}).out, "found 4\n");
    EXPECT_EQ(RunPelumoDb({"find", table, ndx, "Mi", "--exact"}).out, "not found 5\n");
}

// dump shows dates as YYYYMMDD; find takes them back in that form or in the date form.
TEST(PelumoDbDateIndex, FindTakesTheDateAsDumpShowsItOrInTheDateForm)
{
    testsupport::TempDir dir;
    const std::string table = dir.file("d.dbf");
    const std::string ndx = dir.file("d.ndx");
    ASSERT_EQ(RunPelumoDb({"create", table, "datum, D, 8, 0"}).exitCode, 0);
    for (const char* date : {"20010301", "19991231", "20000215"})
        ASSERT_EQ(RunPelumoDb({"append", table, std::string("datum=") + date}).exitCode, 0);
    ASSERT_EQ(RunPelumoDb({"index", table, ndx, "datum"}).exitCode, 0);
    const std::vector<std::vector<std::string>> cases = {
        {"5", "20000215", "found 3\n"},   {"5", "15.02.2000", "found 3\n"},
        {"0", "02/15/2000", "found 3\n"}, {"0", "20000215", "found 3\n"},
        {"5", "20000216", "not found 4\n"}, {"5", "20010301", "found 1\n"},
    };
    for (const auto& c : cases) {
        const auto r = RunPelumoDb({"--date-form", c[0], "find", table, ndx, c[1], "--exact"});
        EXPECT_EQ(r.out, c[2]) << c[1] << " " << r.err;
    }
}

TEST_F(PelumoDbIndex, AppendKeepsTheNamedIndexCurrentAndCheckSeesAStaleOne)
{
    ASSERT_EQ(RunPelumoDb({"append", table, "name=Apfel", "--index", ndx}).exitCode, 0);
    EXPECT_EQ(RecnosInIndexOrder(), "C\n\"3\"\n\"5\"\n\"2\"\n\"4\"\n\"1\"\n");
    EXPECT_EQ(RunPelumoDb({"check", table, ndx}).out, "ok\n");

    ASSERT_EQ(RunPelumoDb({"append", table, "name=Zucker"}).exitCode, 0);
    const auto stale = RunPelumoDb({"check", table, ndx});
    EXPECT_EQ(stale.exitCode, 1);
    EXPECT_EQ(stale.out, "t.ndx: Der Indexkopf vermerkt 5 Datensätze, die Tabelle hat 6.\n"
                         "t.ndx: Der Schlüssel von Datensatz 6 fehlt im Index.\n");
}

TEST(PelumoDbRecalc, ReadingsAppendedFromOutsideRecalculateToTheCent)
{
    testsupport::TempDir dir;
    const std::string table = dir.file("strom.dbf");
    ASSERT_EQ(RunPelumoDb({"create", table, "--readings"}).exitCode, 0);
    const auto info = RunPelumoDb({"info", table});
    EXPECT_NE(info.out.find("record length: 151\nfield count: 17\nMONAT C 9 0 1\n"), std::string::npos)
        << info.out;
    ASSERT_EQ(RunPelumoDb({"append", table, "datum=20010101", "zaehlneu=1000", "preiskwh=0.25",
                           "grundpreis=120", "mwst=16", "abschlag=50", "waehrung=EUR"}).exitCode, 0);
    ASSERT_EQ(RunPelumoDb({"append", table, "datum=31.01.2001", "zaehlneu=1300", "preiskwh=0.25",
                           "grundpreis=120", "mwst=16", "abschlag=50"}).exitCode, 0);

    const auto r = RunPelumoDb({"recalc", table});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto values = RunPelumoDb({"eval", table,
        "Trim(monat) + \"|\" + Trim(wtag) + \"|\" + Str(ablesenr, 1) + \"|\" + Str(verbrauchm, 3) + "
        "\"|\" + Str(betragm, 5, 2) + \"|\" + Str(bezahlt - betragg, 6, 2)"});
    // The supplier's reading keeps its names as entered (here none); only its derived
    // values are normalised.
    EXPECT_EQ(values.out, "C\n"
                          "\"||1|  0| 0.00|  0.00\"\n"
                          "\"Januar|Mittwoch|2|300|98.44|-49.12\"\n");
    EXPECT_EQ(RunPelumoDb({"check", table, dir.file("strom.ndx")}).out, "ok\n");
}

// The index header keeps only 12 characters of "stromverbrauch.dbf": that is no sign of an
// index of another table, so check finds it sound and recalc keeps it instead of rebuilding.
TEST(PelumoDbRecalc, IndexOfATableWithALongNameIsKept)
{
    testsupport::TempDir dir;
    const std::string table = dir.file("stromverbrauch.dbf");
    const std::string ndx = dir.file("stromverbrauch.ndx");
    ASSERT_EQ(RunPelumoDb({"create", table, "--readings"}).exitCode, 0);
    ASSERT_EQ(RunPelumoDb({"append", table, "datum=20010101", "zaehlneu=1000", "preiskwh=0.25"}).exitCode, 0);
    ASSERT_EQ(RunPelumoDb({"recalc", table}).exitCode, 0);
    EXPECT_EQ(RunPelumoDb({"check", table, ndx}).out, "ok\n");

    // A rebuild writes the file anew; a kept index keeps its (here marked) time.
    const auto marked = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(ndx, marked);
    ASSERT_EQ(RunPelumoDb({"recalc", table}).exitCode, 0);
    EXPECT_EQ(std::filesystem::last_write_time(ndx), marked);
    EXPECT_EQ(RunPelumoDb({"check", table, ndx}).out, "ok\n");
}

TEST(PelumoDbRecalc, RefusesATableThatIsNoReadingTable)
{
    testsupport::TempDir dir;
    const std::string table = dir.file("konto.dbf");
    ASSERT_EQ(RunPelumoDb({"create", table, "datum, D, 8, 0"}).exitCode, 0);
    const auto r = RunPelumoDb({"recalc", table});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("monat"), std::string::npos) << r.err;
}

} // namespace

namespace {

// The key of the new record divides by zero: the append is refused with nothing written,
// and a retry with a sound value adds the record once, in table and index alike.
TEST_F(PelumoDbIndex, AppendWhoseKeyFailsWritesNothing)
{
    const std::string byRatio = dir.file("ratio.ndx");
    ASSERT_EQ(RunPelumoDb({"replace", table, "1", "n=1"}).exitCode, 0);
    for (const char* recno : {"2", "3", "4"})
        ASSERT_EQ(RunPelumoDb({"replace", table, recno, "n=2"}).exitCode, 0);
    ASSERT_EQ(RunPelumoDb({"index", table, byRatio, "100/n"}).exitCode, 0);
    const auto before = testsupport::ReadBytes(table);
    const auto refused = RunPelumoDb({"append", table, "name=Null", "n=0", "--index", byRatio});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find("Division durch 0"), std::string::npos) << refused.err;
    EXPECT_EQ(testsupport::ReadBytes(table), before);
    EXPECT_EQ(RunPelumoDb({"append", table, "name=Vier", "n=4", "--index", byRatio}).exitCode, 0);
    EXPECT_EQ(RunPelumoDb({"check", table, byRatio}).out, "ok\n");
    const auto info = RunPelumoDb({"info", table});
    EXPECT_NE(info.out.find("records: 5\n"), std::string::npos) << info.out;
}

} // namespace

namespace {

// A number index is searched for a number only: any other text would quietly search for 0,
// which here is a stored key.
TEST_F(PelumoDbIndex, FindOnANumberIndexRefusesTextThatIsNoNumber)
{
    const std::string byNumber = dir.file("n.ndx");
    for (const auto& [recno, value] : {std::pair{"1", "0"}, {"2", "-4"}, {"3", "12"}})
        ASSERT_EQ(RunPelumoDb({"replace", table, recno, std::string("n=") + value}).exitCode, 0);
    ASSERT_EQ(RunPelumoDb({"index", table, byNumber, "n"}).exitCode, 0);
    const struct {
        const char* text;
        const char* out;
    } found[] = {{"-4", "found 2\n"}, {"12", "found 3\n"}, {" 12.0 ", "found 3\n"}, {"0", "found 1\n"},
                 {"7", "not found 5\n"}};
    for (const auto& c : found) {
        const auto r = RunPelumoDb({"find", table, byNumber, c.text});
        EXPECT_EQ(r.exitCode, 0) << c.text << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.text;
    }
    for (const char* text : {"abc", "12x", "", " ", "1,5", "nan", "inf", "0x10"}) {
        const auto r = RunPelumoDb({"find", table, byNumber, text});
        EXPECT_EQ(r.exitCode, 1) << '"' << text << "\": " << r.out;
        EXPECT_EQ(r.out, "") << text;
        EXPECT_NE(r.err.find(std::string("Der Suchtext \"") + text + "\" ist keine Zahl"), std::string::npos) << r.err;
    }
}

} // namespace

namespace {

// A live record whose key divides by zero (written without the index) refuses the pack:
// table and index keep every byte. With the record mended the pack goes through.
TEST_F(PelumoDbIndex, PackWhoseKeyFailsChangesNothing)
{
    const std::string byRatio = dir.file("ratio.ndx");
    for (const char* recno : {"1", "2", "3", "4"})
        ASSERT_EQ(RunPelumoDb({"replace", table, recno, std::string("n=") + recno}).exitCode, 0);
    ASSERT_EQ(RunPelumoDb({"index", table, byRatio, "100/n"}).exitCode, 0);
    ASSERT_EQ(RunPelumoDb({"replace", table, "3", "n=0"}).exitCode, 0);
    ASSERT_EQ(RunPelumoDb({"delete", table, "2"}).exitCode, 0);
    const auto tableBefore = testsupport::ReadBytes(table);
    const auto indexBefore = testsupport::ReadBytes(byRatio);
    const auto refused = RunPelumoDb({"pack", table, "--index", byRatio});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find("Division durch 0"), std::string::npos) << refused.err;
    EXPECT_EQ(testsupport::ReadBytes(table), tableBefore);
    EXPECT_EQ(testsupport::ReadBytes(byRatio), indexBefore);
    ASSERT_EQ(RunPelumoDb({"replace", table, "3", "n=5"}).exitCode, 0);
    const auto packed = RunPelumoDb({"pack", table, "--index", byRatio});
    EXPECT_EQ(packed.exitCode, 0) << packed.err;
    EXPECT_EQ(RunPelumoDb({"check", table, byRatio}).out, "ok\n");
    const auto info = RunPelumoDb({"info", table});
    EXPECT_NE(info.out.find("records: 3\n"), std::string::npos) << info.out;
}

} // namespace

namespace {

// A key that is no number or divides by zero refuses the whole build: the old index stays
// as it was and no work file is left beside it.
TEST_F(PelumoDbIndex, IndexWhoseKeyCannotBeComputedKeepsTheOldIndex)
{
    for (const auto& [recno, value] : {std::pair{"1", "1"}, {"2", "-4"}, {"3", "0"}, {"4", "4"}})
        ASSERT_EQ(RunPelumoDb({"replace", table, recno, std::string("n=") + value}).exitCode, 0);
    const struct {
        const char* expression;
        const char* message;
    } cases[] = {{"(n/ABS(n+1))^0.5", "Index-Schlüssel ist keine Zahl: (n/ABS(n+1))^0.5"},
                 {"100/n", "Division durch 0"}};
    for (const auto& c : cases) {
        const auto before = testsupport::ReadBytes(ndx);
        const auto r = RunPelumoDb({"index", table, ndx, c.expression});
        EXPECT_NE(r.exitCode, 0) << c.expression;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(testsupport::ReadBytes(ndx), before) << c.expression;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << c.expression;
    }
    EXPECT_EQ(RunPelumoDb({"check", table, ndx}).out, "ok\n");
}

// An index made elsewhere holds a NaN for the record whose key is the root of a negative
// number: find never takes it for a number, and check names it.
TEST_F(PelumoDbIndex, FindSkipsAndCheckNamesTheNaNKeysOfAForeignIndex)
{
    const std::string foreign = dir.file("wurzel.ndx");
    for (const auto& [recno, value] : {std::pair{"1", "1"}, {"2", "-4"}, {"3", "9"}, {"4", "4"}})
        ASSERT_EQ(RunPelumoDb({"replace", table, recno, std::string("n=") + value}).exitCode, 0);
    xbase::NdxAnchor anchor = ndxtest::NumericAnchor();
    anchor.expression = "(n/ABS(n))^0.5";
    anchor.tableName = "T.DBF";
    ndxtest::WriteIndexOfEntries(foreign, anchor,
                                 {{xbase::EncodeNumberKey(std::nan("")), 2}, {xbase::EncodeNumberKey(1), 1},
                                  {xbase::EncodeNumberKey(1), 3}, {xbase::EncodeNumberKey(1), 4}},
                                 4);
    EXPECT_EQ(RunPelumoDb({"find", table, foreign, "1"}).out, "found 1\n");
    for (const char* other : {"0", "2", "-1"})
        EXPECT_EQ(RunPelumoDb({"find", table, foreign, other}).out, "not found 5\n") << other;
    const auto check = RunPelumoDb({"check", table, foreign});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "wurzel.ndx: Der Indexeintrag für Datensatz 2 hat keine Zahl als Schlüssel (NaN); keine "
                         "Suche findet ihn.\n"
                         "wurzel.ndx: Der Schlüssel von Datensatz 2 lässt sich nicht berechnen: Index-Schlüssel ist "
                         "keine Zahl: (n/ABS(n))^0.5 [CheckIndex]\n");
}

} // namespace
