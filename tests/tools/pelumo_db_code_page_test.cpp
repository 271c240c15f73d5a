// pelumo-db with tables of other programs that name the code page of their text in the
// header, and with our own tables, which name none.

#include <gtest/gtest.h>

#include "support/dbf_image.h"
#include "tools/pelumo_db_process.h"

namespace {

using testsupport::RunPelumoDb;
using Bytes = std::vector<unsigned char>;

const std::vector<testsupport::ImageField> kFields{{"NAME", 'C', 12, 0}, {"WERT", 'N', 5, 0}};
constexpr std::size_t kHeaderLength = 32 + 32 * 2 + 1;

Bytes MarkedTable(unsigned char mark, const std::vector<std::string>& names)
{
    std::vector<std::string> records;
    for (const std::string& name : names)
        records.push_back(testsupport::ImageRecord(kFields, false, {name, "    7"}));
    Bytes bytes = testsupport::DbfImage(kFields, records);
    bytes[29] = mark;
    return bytes;
}

// The stamp of the last update (bytes 1 to 3) is the only header change a write may make.
Bytes WithStampOf(Bytes expected, const Bytes& written)
{
    std::copy(written.begin() + 1, written.begin() + 4, expected.begin() + 1);
    return expected;
}

struct CodePageCase {
    unsigned char mark;
    int codePage;
    std::string stored;    // a name as the table holds it
    std::string shown;     // and as dump shows it
    std::string typed;     // a name given to replace
    std::string written;   // and as the table must store it
    std::string lacking;   // a character the code page cannot hold
};

void PrintTo(const CodePageCase& c, std::ostream* out)
{
    *out << "mark " << int(c.mark) << ", " << c.shown;
}

class PelumoDbCodePage : public ::testing::TestWithParam<CodePageCase> {
protected:
    testsupport::TempDir dir;
    std::string table = dir.file("fremd.dbf");
};

TEST_P(PelumoDbCodePage, TextIsReadAndWrittenInTheCodePageTheTableNames)
{
    const CodePageCase& c = GetParam();
    const Bytes original = MarkedTable(c.mark, {c.stored, "alt"});
    testsupport::WriteBytes(table, original);
    EXPECT_EQ(RunPelumoDb({"dump", table}).out,
              "recno,deleted,NAME,WERT\r\n1,0," + c.shown + ",7\r\n2,0,alt,7\r\n");

    // A change of another field leaves every other byte as it was, the mark included.
    ASSERT_EQ(RunPelumoDb({"replace", table, "1", "WERT=42"}).exitCode, 0);
    Bytes expected = original;
    std::copy_n("   42", 5, expected.begin() + kHeaderLength + 13);
    EXPECT_EQ(testsupport::ReadBytes(table), WithStampOf(expected, testsupport::ReadBytes(table)));

    ASSERT_EQ(RunPelumoDb({"replace", table, "2", "NAME=" + c.typed}).exitCode, 0);
    std::string written = c.written;
    written.resize(12, ' ');
    std::copy(written.begin(), written.end(), expected.begin() + kHeaderLength + 18 + 1);
    EXPECT_EQ(testsupport::ReadBytes(table), WithStampOf(expected, testsupport::ReadBytes(table)));

    const auto refused = RunPelumoDb({"replace", table, "2", "NAME=a" + c.lacking});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("das Zeichen \"" + c.lacking + "\" kann in der Tabelle nicht gespeichert werden "
                               "(Zeichensatz " + std::to_string(c.codePage) + ")"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(testsupport::ReadBytes(table), WithStampOf(expected, testsupport::ReadBytes(table)));
}

// A condition and a search compare with the stored bytes, so their texts are given in the
// table's code page too.
TEST_P(PelumoDbCodePage, FilterAndSearchFindTheForeignText)
{
    const CodePageCase& c = GetParam();
    testsupport::WriteBytes(table, MarkedTable(c.mark, {"alt", c.stored}));
    EXPECT_EQ(RunPelumoDb({"dump", table, "--filter", "TRIM(NAME) = \"" + c.shown + "\""}).out,
              "recno,deleted,NAME,WERT\r\n2,0," + c.shown + ",7\r\n");
    const std::string index = dir.file("name.ndx");
    ASSERT_EQ(RunPelumoDb({"index", table, index, "NAME"}).exitCode, 0);
    EXPECT_EQ(RunPelumoDb({"find", table, index, c.shown}).out, "found 2\n");
}

INSTANTIATE_TEST_SUITE_P(Marks, PelumoDbCodePage, ::testing::Values(
    CodePageCase{0x57, 1252, "M\xE4rz", "März", "Größe", "Gr\xF6\xDF" "e", "Ł"},
    CodePageCase{0x03, 1252, "12 \x80", "12 €", "Größe €", "Gr\xF6\xDF" "e \x80", "₽"},
    CodePageCase{0x01, 437, "5 \x9D", "5 ¥", "Größe", "Gr\x94\xE1" "e", "€"},
    CodePageCase{0x64, 852, "\x9D\xA2" "d\xAB", "Łódź", "Łódź", "\x9D\xA2" "d\xAB", "€"},
    CodePageCase{0xC8, 1250, "\xA3\xF3" "d\x9F", "Łódź", "Größe", "Gr\xF6\xDF" "e", "ñ"},
    CodePageCase{0x00, 850, "M\x84rz \xD5", "März €", "Größe", "Gr\x94\xE1" "e", "Ł"},
    CodePageCase{0x7B, 850, "M\x84rz", "März", "Größe", "Gr\x94\xE1" "e", "Ł"}),
    [](const ::testing::TestParamInfo<CodePageCase>& info) {
        return "Mark" + std::to_string(info.param.mark) + "CodePage" + std::to_string(info.param.codePage);
    });

// Every write keeps the mark: our own tables keep naming none, and another program's
// table keeps naming its code page after append, delete and pack.
TEST(PelumoDbCodePageMark, EveryWriteKeepsTheMark)
{
    testsupport::TempDir dir;
    const std::string own = dir.file("eigen.dbf");
    ASSERT_EQ(RunPelumoDb({"create", own, "name, C, 12, 0", "wert, N, 5, 0"}).exitCode, 0);
    ASSERT_EQ(RunPelumoDb({"append", own, "NAME=März", "WERT=7"}).exitCode, 0);
    const std::string foreign = dir.file("fremd.dbf");
    testsupport::WriteBytes(foreign, MarkedTable(0x57, {"M\xE4rz"}));
    for (const auto& [table, mark] : {std::pair{own, 0x00}, std::pair{foreign, 0x57}}) {
        const std::vector<std::vector<std::string>> writes = {
            {"append", table, "NAME=Größe", "WERT=1"}, {"append", table, "NAME=weg", "WERT=2"}, {"delete", table, "1"},
            {"pack", table}, {"replace", table, "1", "NAME=Öl"}};
        for (const auto& write : writes) {
            ASSERT_EQ(RunPelumoDb(write).exitCode, 0) << write[0];
            EXPECT_EQ(testsupport::ReadBytes(table)[29], mark) << table << ' ' << write[0];
        }
        EXPECT_EQ(RunPelumoDb({"check", table}).out, "ok\n");
    }
    EXPECT_EQ(RunPelumoDb({"dump", foreign}).out, "recno,deleted,NAME,WERT\r\n1,0,Öl,1\r\n2,0,weg,2\r\n");
    EXPECT_EQ(RunPelumoDb({"dump", own}).out, "recno,deleted,NAME,WERT\r\n1,0,Öl,1\r\n2,0,weg,2\r\n");
    EXPECT_EQ(testsupport::ReadBytes(foreign)[kHeaderLength + 1], 0xD6);
    EXPECT_EQ(testsupport::ReadBytes(own)[kHeaderLength + 1], 0x99);
}

} // namespace
