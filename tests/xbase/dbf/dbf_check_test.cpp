/*
 * Feeds hand-built and damaged table images through CheckDbfFile and OpenDbf and requires both to
 * judge each image by the same rules. Each HeaderCase pairs an image factory with the exact
 * problem texts that check must list, in order. Most images start from TwoRecordTable and change a
 * few bytes. That table has a 97-byte header with fields A and B, 9-byte records, two records and
 * the end marker, 116 bytes in all. The parameterised test writes the image to fremd.dbf and
 * compares the texts. It then opens the file and ties the outcome to the fatal flags that check
 * reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "dbf_test_support.h"
#include "support/dbf_image.h"
#include "xbase/dbf/check.h"

using namespace xbase;
using namespace dbftest;

namespace {

// One field and a header that ends right behind its descriptor, with no room for the
// terminator: 64 bytes.
Bytes HeaderWithoutTerminator()
{
    // Record length 6 is the deletion flag plus the 5-byte field A. The builder's header ends in
    // the terminator, which pop_back drops, so the header is 32 + 32 = 64 bytes and the length
    // field at offset 8 is set to exactly that.
    Bytes bytes = HandBuiltHeader(0x03, 1, 6, {Descriptor("A", 'C', 5)});
    bytes.pop_back();
    PutU16(bytes, 8, 64);
    // One record, a blank deletion flag and five characters, then the 0x1A end marker.
    Append(bytes, " hallo");
    bytes.push_back(0x1A);
    return bytes;
}

struct HeaderCase {
    std::string what;
    std::function<Bytes()> image;
    std::vector<std::string> problems;   // as check lists them; '@' stands for the file name
};

// Applies one in-place change to a fresh TwoRecordTable image, so each case starts from the same
// intact file.
Bytes Damaged(const std::function<void(Bytes&)>& damage)
{
    Bytes bytes = TwoRecordTable();
    damage(bytes);
    return bytes;
}

class HeaderCheckTest : public DbfTest, public ::testing::WithParamInterface<HeaderCase> {};

// Open and check judge by one set of rules: a file opens exactly when check finds no fatal
// problem, and the open reports the first fatal problem check lists.
TEST_P(HeaderCheckTest, OpenAndCheckAgree)
{
    const std::string path = dir.file("fremd.dbf");
    testsupport::WriteBytes(path, GetParam().image());
    const std::vector<DbfProblem> problems = CheckDbfFile(path);
    std::vector<std::string> texts;
    for (const DbfProblem& problem : problems)
        texts.push_back(problem.text);
    // Only the first '@' in each expected text is replaced by the path.
    std::vector<std::string> expected = GetParam().problems;
    for (std::string& text : expected)
        if (const std::size_t at = text.find('@'); at != std::string::npos)
            text.replace(at, 1, path);
    EXPECT_EQ(texts, expected);

    TableDescriptor table;
    table.fileName = path;
    const bool opened = OpenDbf(table);
    // The first fatal problem in check's order is the one open must report; end() means no problem
    // was fatal.
    const auto fatal = std::find_if(problems.begin(), problems.end(), [](const DbfProblem& p) { return p.fatal; });
    // A file opens exactly when no problem is fatal, so non-fatal problems such as a record length
    // larger than the fields must not stop OpenDbf.
    EXPECT_EQ(opened, fatal == problems.end());
    if (!opened && fatal != problems.end()) {
        EXPECT_EQ(LastErrorCode(), fatal->code);
        EXPECT_EQ(LastErrorContext(), fatal->openContext);
    }
    // After a successful open, every record in the header's count is read once. The results are
    // not checked; the close must still succeed afterwards.
    if (opened) {
        for (std::int32_t n = 1; n <= table.recordCount; ++n)
            GetDbfRecord(table, n);
        EXPECT_TRUE(CloseDbf(table));
    }
}

// Offsets used by the damage lambdas: 0 is the version, 4 the 32-bit record count, and 8 and 10
// the 16-bit header and record lengths. The descriptors sit at 32 and 64, with the type at +11 and
// the length at +16. The terminator is at 96 and the first record's deletion flag at 97.
INSTANTIATE_TEST_SUITE_P(Cases, HeaderCheckTest, ::testing::Values(
    HeaderCase{"sound", TwoRecordTable, {}},
    HeaderCase{"header without room for the terminator", HeaderWithoutTerminator, {}},
    HeaderCase{"no end of file marker", [] { return Damaged([](Bytes& b) { b.pop_back(); }); }, {}},
    HeaderCase{"header length without a descriptor", [] { return Damaged([](Bytes& b) { PutU16(b, 8, 63); }); },
               {"Die Kopflänge 63 ist zu klein für ein Datenfeld."}},
    HeaderCase{"more than 255 fields",
               [] {
                   // 256 one-byte fields need a header of 32 + 256 * 32 + 1 = 8225 bytes, one
                   // field over the limit.
                   const std::vector<testsupport::ImageField> fields(256, {"F", 'C', 1, 0});
                   return testsupport::DbfImage(fields, {});
               },
               {"Die Kopflänge 8225 reicht für 256 Felder, mehr als 255."}},
    HeaderCase{"header length beyond the file",
               [] { return Damaged([](Bytes& b) { PutU16(b, 8, 32 + 32 * 200 + 1); }); },
               {"Die Kopflänge 6433 ist größer als die Datei (116 Bytes)."}},
    HeaderCase{"terminator before any field", [] { return Damaged([](Bytes& b) { b[32] = 0x0D; }); },
               {"Die Tabelle beschreibt kein Datenfeld."}},
    HeaderCase{"terminator missing where there is room for it",
               [] { return Damaged([](Bytes& b) { b[96] = ' '; }); },
               {"Die Kopfende-Markierung 0x0D fehlt an Position 96."}},
    HeaderCase{"two unknown field types", [] {
                   // The first descriptor gets a capital 'X' and the second a lower-case 'c'. Both
                   // are listed, so check goes on past the first bad field.
                   return Damaged([](Bytes& b) {
                       b[32 + 11] = 'X';
                       b[64 + 11] = 'c';
                   });
               },
               {"Feld A: Der Feldtyp 0x58 ist ungültig.", "Feld B: Der Feldtyp 0x63 ist ungültig."}},
    HeaderCase{"field of length 0", [] { return Damaged([](Bytes& b) { b[64 + 16] = 0; }); },
               {"Feld B: Die Länge 0 passt nicht zum Typ N."}},
    HeaderCase{"date field of length 6 among fields too long for the record", [] {
                   // Field A becomes a date of length 6 and the record length 8, while the fields
                   // need 1 + 6 + 3 = 10. The field's problem is listed before the record-length
                   // one.
                   return Damaged([](Bytes& b) {
                       b[32 + 11] = 'D';
                       b[32 + 16] = 6;
                       PutU16(b, 10, 8);
                   });
               },
               {"Feld A: Die Länge 6 passt nicht zum Typ D.",
                "Die Satzlänge 8 passt nicht zur Summe der Feldlängen (10)."}},
    HeaderCase{"records longer than the fields", [] {
                   // Record length 12 against 1 + 5 = 6 for the flag and field A. The one record
                   // is padded to 12 bytes and no end marker follows.
                   Bytes bytes = HandBuiltHeader(0x03, 1, 12, {Descriptor("A", 'C', 5)});
                   Append(bytes, " hallo      ");
                   return bytes;
               },
               {"Die Satzlänge 12 passt nicht zur Summe der Feldlängen (6)."}},
    HeaderCase{"count beyond the file", [] { return Damaged([](Bytes& b) { PutU32(b, 4, 1000000); }); },
               {"Die Satzanzahl im Kopf ist 1000000, die Datei enthält aber nur 2 vollständige Datensätze."}},
    HeaderCase{"last record cut short", [] { return Damaged([](Bytes& b) { b.erase(b.end() - 4, b.end()); }); },
               {"Die Satzanzahl im Kopf ist 2, die Datei enthält aber nur 1 vollständige Datensätze."}},
    HeaderCase{"invalid deletion flag and records hidden behind the marker", [] {
                   // Byte 97 is the first record's deletion flag. The nine bytes appended after
                   // the 0x1A end marker make one more whole record that the count of 2 leaves
                   // out.
                   return Damaged([](Bytes& b) {
                       b[97] = 'x';
                       Append(b, " neu  789");
                   });
               },
               {"Datensatz 1: Die Löschmarkierung 0x78 ist ungültig.",
                "Hinter der Dateiende-Markierung stehen noch 9 Bytes; die Satzanzahl im Kopf (2) ist zu klein."}},
    HeaderCase{"unknown version", [] { return Damaged([](Bytes& b) { b[0] = 0x04; }); },
               {"Das Versions-Byte 0x04 ist ungültig."}},
    HeaderCase{"31 bytes", [] { return Damaged([](Bytes& b) { b.erase(b.begin() + 31, b.end()); }); },
               {"Der Dateikopf ist kürzer als 32 Bytes."}},
    HeaderCase{"old form without terminator", [] {
                   // 600 bytes under version 0x02. Every old-form descriptor slot is filled with
                   // 'C', and the byte after the 32 slots is not 0x0D.
                   Bytes bytes(600, 'C');
                   bytes[0] = 0x02;
                   return bytes;
               },
               {"Die Kopfende-Markierung 0x0D fehlt hinter 32 Feldbeschreibungen."}},
    HeaderCase{"old form with a longer record", [] {
                   // Old-form byte 6 holds the record length. Raising it from 6 (flag plus NAME)
                   // to 7 gives the mismatch.
                   Bytes bytes = testsupport::OldFormImage({{"NAME", 'C', 5, 0}}, {" abcde "});
                   bytes[6] = 7;
                   return bytes;
               },
               {"Die Satzlänge 7 passt nicht zur Summe der Feldlängen (6)."}}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) {
        // Parameter names may hold only letters, digits and underscores, so every other character
        // becomes '_'. The cast keeps isalnum defined for bytes above 127.
        std::string name;
        for (char c : info.param.what)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace

namespace {

// Check finds the file the open finds: a bare name stands for a lower-case extension too.
TEST_F(DbfTest, CheckFindsTheFileTheOpenFinds)
{
    // Written under a lower-case extension, the file is then looked up by its bare name.
    testsupport::WriteBytes(dir.file("fremd.dbf"), TwoRecordTable());
    EXPECT_TRUE(CheckDbfFile(dir.file("fremd")).empty());
    // A name that exists under no extension gives exactly one fatal problem, and its text names
    // the path as passed, with no extension added.
    const std::vector<DbfProblem> missing = CheckDbfFile(dir.file("fehlt"));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_TRUE(missing[0].fatal);
    EXPECT_EQ(missing[0].text, "Die Datei " + dir.file("fehlt") + " kann nicht gelesen werden.");
}

} // namespace
