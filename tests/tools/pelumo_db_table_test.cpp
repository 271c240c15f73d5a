// pelumo-db create, info, dump and the record changes, driven as a user drives them.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>

#include "support/dbf_image.h"
#include "tools/pelumo_db_process.h"

namespace {

using testsupport::RunPelumoDb;

// Each test gets its own temporary directory with a freshly created konto.dbf holding one field of
// each kind: D, C, N with two decimals, and L.
class PelumoDbTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Field specs read "name, type, length, decimals". The blanks around " name " are
        // deliberate: info later shows NAME, so the tool trims names and upper-cases them. ASSERT
        // in SetUp stops the test body if create fails.
        ASSERT_EQ(Run({"create", table, "datum, D, 10, 0", " name , C, 20, 0", "betrag, N, 7, 2",
                       "ok, L, 1, 0"}).exitCode, 0);
    }

    // The arguments are taken by value so "--date-form 5" can be put in front of the command.
    // Calls made straight to RunPelumoDb, as in the suites further down, do not pass this option.
    testsupport::ProcessResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--date-form", "5"});
        return RunPelumoDb(args);
    }

    // Values are "FIELD=text" pairs. A failing ASSERT here returns only from this helper, so the
    // calling test goes on with whatever records were appended.
    void Append(const std::vector<std::string>& values)
    {
        std::vector<std::string> args = {"append", table};
        args.insert(args.end(), values.begin(), values.end());
        const auto r = Run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    // Options go after "dump <table>". EXPECT rather than ASSERT, so the output is still returned
    // for the caller's comparison when the run fails.
    std::string Dump(std::vector<std::string> options = {})
    {
        options.insert(options.begin(), {"dump", table});
        const auto r = Run(options);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }

    testsupport::TempDir dir;
    std::string table = dir.file("konto.dbf");
};

// Gives the local date as yyyy-mm-dd, the form the "last update" line of info uses for a table
// created today.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

TEST_F(PelumoDbTable, InfoDescribesTheCreatedTable)
{
    // The numbers follow from the four fields. The header is 32 + 4 × 32 + 1 = 161. A record is 1
    // deletion byte + 8 + 20 + 7 + 1 = 37. Each field's offset is the running sum: DATUM at 1,
    // NAME at 1 + 8 = 9, BETRAG at 9 + 20 = 29, OK at 29 + 7 = 36.
    const auto r = Run({"info", table});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The D field defined with length 10 is stored with its fixed length 8.
    EXPECT_EQ(r.out, "version byte: 0x03\n"
                     "last update: " + Today() + "\n"
                     "records: 0\n"
                     "header length: 161\n"
                     "record length: 37\n"
                     "field count: 4\n"
                     "DATUM D 8 0 1\n"
                     "NAME C 20 0 9\n"
                     "BETRAG N 7 2 29\n"
                     "OK L 1 0 36\n");
    // An empty table is one byte longer than its header.
    EXPECT_EQ(testsupport::ReadBytes(table).size(), 161u + 1u);
}

TEST_F(PelumoDbTable, DumpQuotesTextAndShowsStoredValues)
{
    // Both date forms, yyyymmdd and dd.mm.yyyy, come back as yyyymmdd. A name with a comma is
    // quoted and its quotes doubled. Leading blanks of a text stay and trailing ones go ("
    // Zähler"). Numbers show all their decimals (234.5 becomes 234.50). A record given only a name
    // shows an empty date, 0.00 and F.
    Append({"datum=20010301", "name=Müller, \"Ö\"", "betrag=234.5", "ok=T"});
    Append({"datum=31.12.1999", "name=  Zähler  ", "betrag=-3", "ok=F"});
    Append({"name=leer"});
    // Delete only marks the record. The full dump still lists record 2 with deleted 1; only
    // --hide-deleted leaves it out.
    ASSERT_EQ(Run({"delete", table, "2"}).exitCode, 0);

    EXPECT_EQ(Dump(), "recno,deleted,DATUM,NAME,BETRAG,OK\r\n"
                      "1,0,20010301,\"Müller, \"\"Ö\"\"\",234.50,T\r\n"
                      "2,1,19991231,  Zähler,-3.00,F\r\n"
                      "3,0,,leer,0.00,F\r\n");
    EXPECT_EQ(Dump({"--hide-deleted"}), "recno,deleted,DATUM,NAME,BETRAG,OK\r\n"
                                        "1,0,20010301,\"Müller, \"\"Ö\"\"\",234.50,T\r\n"
                                        "3,0,,leer,0.00,F\r\n");
    // The filter text is UTF-8 on the command line and compared with code page 850 data.
    EXPECT_EQ(Dump({"--filter", "\"Zä\" $ name .or. betrag > 100"}),
              "recno,deleted,DATUM,NAME,BETRAG,OK\r\n"
              "1,0,20010301,\"Müller, \"\"Ö\"\"\",234.50,T\r\n"
              "2,1,19991231,  Zähler,-3.00,F\r\n");
}

// The field name is accepted in either case (NAME here, name elsewhere). The value 1234.678 is
// rounded to 1234.68 for two decimals. Deleting 1 and 2 and then recalling 1 leaves only record 2
// deleted. Pack drops it, so DREI becomes record 2.
TEST_F(PelumoDbTable, ReplaceRecallAndPackChangeTheRightRecords)
{
    Append({"name=eins"});
    Append({"name=zwei"});
    Append({"name=drei"});
    ASSERT_EQ(Run({"replace", table, "3", "NAME=DREI", "betrag=1234.678"}).exitCode, 0);
    ASSERT_EQ(Run({"delete", table, "1"}).exitCode, 0);
    ASSERT_EQ(Run({"delete", table, "2"}).exitCode, 0);
    ASSERT_EQ(Run({"recall", table, "1"}).exitCode, 0);
    ASSERT_EQ(Run({"pack", table}).exitCode, 0);
    EXPECT_EQ(Dump(), "recno,deleted,DATUM,NAME,BETRAG,OK\r\n"
                      "1,0,,eins,0.00,F\r\n"
                      "2,0,,DREI,1234.68,F\r\n");
    EXPECT_EQ(Run({"check", table}).out, "ok\n");
}

// Each refused command must exit with 1 and name the offending field or value on stderr. All of
// them run against the one table before the single byte comparison at the end, so a change made by
// any one of them would show.
TEST_F(PelumoDbTable, RefusedValuesLeaveTheTableUnchanged)
{
    Append({"name=eins"});
    const auto before = testsupport::ReadBytes(table);
    struct Case {
        std::vector<std::string> args;
        std::string inMessage;
    };
    // The cases are an unknown field, a decimal comma ("1,5"), "ja" for a logical, 31 February,
    // and a value too wide for the field: -1000 with two decimals is -1000.00, eight characters in
    // a field of seven. The last three are letters with no byte in the table's code page.
    const Case cases[] = {
        {{"append", table, "name=x", "gibtsnicht=1"}, "gibtsnicht"},
        {{"replace", table, "1", "betrag=1,5"}, "betrag"},
        {{"replace", table, "1", "ok=ja"}, "ok"},
        {{"append", table, "datum=31.02.2001"}, "31.02.2001"},
        // 12345.68 needs eight characters in a field of seven: stars would replace it.
        {{"replace", table, "1", "betrag=12345.678"}, "12345.678"},
        {{"append", table, "betrag=-1000"}, "-1000"},
        // Stored as "?" the text would be lost; the euro sign alone has a form.
        {{"replace", table, "1", "name=Kurs ₽"}, "₽"},
        {{"append", table, "name=Bahn ı"}, "ı"},
        {{"append", table, "name=Март"}, "М"},
    };
    // c.inMessage is printed with the exit code, so a failure shows which case it was.
    for (const auto& c : cases) {
        const auto r = Run(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args[0] << " " << c.inMessage;
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << r.err;
    }
    EXPECT_EQ(testsupport::ReadBytes(table), before);
}

// The test expects the euro sign on disk as the byte 0xD5, its place in code page 858. Code page
// 850 has "ı" at that same byte, and "ı" is among the refused values above.
TEST_F(PelumoDbTable, EuroSignIsStoredAsCodePage858StoresIt)
{
    Append({"name=€"});
    // After the replace, the stored text contains a comma, so dump quotes the whole field.
    ASSERT_EQ(Run({"replace", table, "1", "name=12,50 €"}).exitCode, 0);
    EXPECT_EQ(Dump(), "recno,deleted,DATUM,NAME,BETRAG,OK\r\n"
                      "1,0,,\"12,50 €\",0.00,F\r\n");
    const auto bytes = testsupport::ReadBytes(table);
    // The raw file is searched as a string so that the stored byte itself is checked, not its
    // conversion back to UTF-8.
    const std::string stored(bytes.begin(), bytes.end());
    EXPECT_NE(stored.find("12,50 \xD5"), std::string::npos);
}

// A condition that is not logical would let every record through: refused instead.
TEST_F(PelumoDbTable, FilterThatIsNotLogicalIsRefused)
{
    // The numeric, character and date fields are each used alone as a filter, under both dump and
    // eval. Each must fail with "Unvereinbare Typen" and show no record.
    Append({"name=eins", "betrag=1"});
    for (const char* filter : {"betrag", "name", "datum"}) {
        for (const char* command : {"dump", "eval"}) {
            std::vector<std::string> args = {command, table};
            // eval takes an expression before --filter; "name" fills that place.
            if (std::string(command) == "eval")
                args.push_back("name");
            args.insert(args.end(), {"--filter", filter});
            const auto r = Run(args);
            EXPECT_EQ(r.exitCode, 1) << command << " --filter " << filter;
            EXPECT_NE(r.err.find("Unvereinbare Typen"), std::string::npos) << r.err;
            EXPECT_EQ(r.out.find("eins"), std::string::npos) << command << " --filter " << filter;
        }
    }
    // A logical condition on the same field still works, so the refusals above come from the
    // filter's type, not from the field.
    EXPECT_EQ(Dump({"--filter", "betrag > 0"}), "recno,deleted,DATUM,NAME,BETRAG,OK\r\n1,0,,eins,1.00,F\r\n");
}

// Two records take 74 bytes behind the 161-byte header. Cutting ten bytes from the end reaches
// into the second 37-byte record, whether or not a byte follows the records, so exactly one
// complete record is left.
TEST_F(PelumoDbTable, CheckNamesTheDamageOfACutFile)
{
    Append({"name=eins"});
    Append({"name=zwei"});
    auto bytes = testsupport::ReadBytes(table);
    bytes.erase(bytes.end() - 10, bytes.end());
    testsupport::WriteBytes(table, bytes);
    const auto r = Run({"check", table});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Die Satzanzahl im Kopf ist 2, die Datei enthält aber nur 1 vollständige Datensätze.\n");
}

// Other dBASE programs pad the header behind the terminator, leave bytes behind the name's
// zero and use code page 850 letters in names; all of it opens, dumps and checks.
TEST(PelumoDbForeignTable, PaddedHeadersAndOddNamesAreReadAndPassTheCheck)
{
    using Image = std::vector<unsigned char>;
    // "\x99" is the byte that info and dump show as Ö in GRÖSSE. The name "A,B" holds a comma, so
    // dump quotes it in its header line.
    const std::vector<testsupport::ImageField> fields{{"GR\x99SSE", 'C', 5, 0}, {"A,B", 'N', 4, 1}};
    const Image plain = testsupport::DbfImage(fields, {testsupport::ImageRecord(fields, false, {"abc", " 1.5"})});
    Image padded = plain;
    // For two fields the header is 32 + 64 + 1 = 97 bytes. Padding adds 263 zero bytes, giving
    // 360, which is stored little-endian in bytes 8 and 9: 360 & 0xFF = 104 and 360 >> 8 = 1.
    const std::size_t headerLength = 32 + 32 * fields.size() + 1;
    padded.insert(padded.begin() + static_cast<std::ptrdiff_t>(headerLength), 263, 0);
    padded[8] = static_cast<unsigned char>((headerLength + 263) & 0xFF);
    padded[9] = static_cast<unsigned char>((headerLength + 263) >> 8);
    Image garbage = plain;
    // The first descriptor starts at byte 32. Its name area ends at byte 10 of the descriptor.
    // "GRÖSSE" fills bytes 0 to 5 and its zero is byte 6, so bytes 7 to 10 get the X's behind that
    // zero.
    for (std::size_t c = 7; c < 11; ++c)
        garbage[32 + c] = 'X';
    testsupport::TempDir dir;
    // All three images are written in turn to the same path, and each is checked in full.
    for (const Image& image : {plain, padded, garbage}) {
        const std::string table = dir.file("fremd.dbf");
        testsupport::WriteBytes(table, image);
        const auto info = RunPelumoDb({"info", table});
        // find is used instead of an exact match because the padded image reports another header
        // length.
        EXPECT_NE(info.out.find("field count: 2\nGRÖSSE C 5 0 1\nA,B N 4 1 6\n"), std::string::npos)
            << info.out << info.err;
        EXPECT_EQ(RunPelumoDb({"dump", table}).out, "recno,deleted,GRÖSSE,\"A,B\"\r\n1,0,abc,1.5\r\n");
        EXPECT_EQ(RunPelumoDb({"check", table}).out, "ok\n");
    }
}

// A header that ends right behind its only descriptor leaves no room for the terminator;
// every command reads such a table, so check finds it sound, and a damage behind it is still
// named.
TEST(PelumoDbForeignTable, HeaderWithoutRoomForTheTerminatorIsReadAndPassesTheCheck)
{
    // With one field, the header would be 32 + 32 + 1 = 65 bytes. Erasing byte 64 removes the
    // terminator, and byte 8 then gives the header length as 64. Byte 9 is already zero, since 65
    // is below 256.
    const std::vector<testsupport::ImageField> fields{{"NAME", 'C', 5, 0}};
    std::vector<unsigned char> image = testsupport::DbfImage(fields, {testsupport::ImageRecord(fields, false, {"abc"})});
    image.erase(image.begin() + 64);
    image[8] = 64;
    testsupport::TempDir dir;
    const std::string table = dir.file("kurz.dbf");
    testsupport::WriteBytes(table, image);
    EXPECT_EQ(RunPelumoDb({"dump", table}).out, "recno,deleted,NAME\r\n1,0,abc\r\n");
    EXPECT_EQ(RunPelumoDb({"check", table}).out, "ok\n");

    // With the shortened header, byte 64 is the deletion flag of record 1. 'x' is 0x78, the value
    // check names.
    image[64] = 'x';
    testsupport::WriteBytes(table, image);
    const auto damaged = RunPelumoDb({"check", table});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_EQ(damaged.out, "Datensatz 1: Die Löschmarkierung 0x78 ist ungültig.\n");
}

// The old form with two-byte record count: a fixed 521-byte header of 16-byte descriptors.
TEST(PelumoDbForeignTable, CheckRefusesMoreFieldsThanATableCanCount)
{
    testsupport::TempDir dir;
    const std::string table = dir.file("breit.dbf");
    // 256 one-character fields and no records. The expected check message names the count "256
    // Felder".
    const std::vector<testsupport::ImageField> fields(256, {"F", 'C', 1, 0});
    testsupport::WriteBytes(table, testsupport::DbfImage(fields, {}));
    const auto r = RunPelumoDb({"check", table});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("256 Felder"), std::string::npos) << r.out;
}

TEST(PelumoDbForeignTable, OldFormTablesAreReadAndChecked)
{
    // Records are passed as raw bytes. The first byte is the deletion flag (blank or '*'), then
    // the 5 bytes of NAME and the 4 of N, which makes a record length of 1 + 5 + 4 = 10.
    std::vector<unsigned char> image =
        testsupport::OldFormImage({{"NAME", 'C', 5, 0}, {"N", 'N', 4, 1}}, {" abcde 1.5", "*fghij 2.5"});
    testsupport::TempDir dir;
    const std::string table = dir.file("alt.dbf");
    testsupport::WriteBytes(table, image);
    EXPECT_EQ(RunPelumoDb({"dump", table}).out, "recno,deleted,NAME,N\r\n1,0,abcde,1.5\r\n2,1,fghij,2.5\r\n");
    EXPECT_EQ(RunPelumoDb({"check", table}).out, "ok\n");

    // Byte 6 is changed to 11 so that it no longer matches the fields' sum of 10; check reports
    // "Satzlänge 11".
    image[6] = 11;
    testsupport::WriteBytes(table, image);
    const auto damaged = RunPelumoDb({"check", table});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.out.find("Satzlänge 11"), std::string::npos) << damaged.out;
}

} // namespace

namespace {

// Another program's table with values the engine's typed field buffer cannot hold.
class PelumoDbForeignValues : public ::testing::Test {
protected:
    // Each test starts from a table written directly from the image, holding the one foreign
    // record.
    void SetUp() override
    {
        testsupport::WriteBytes(table, testsupport::DbfImage(fields, {foreign}));
    }

    // Returns the record's bytes from disk. The header is 32 + 7 × 32 + 1 = 257 bytes, and the
    // record is the length of the image record written in SetUp.
    std::string StoredRecord() const
    {
        const auto bytes = testsupport::ReadBytes(table);
        const std::size_t headerLength = 32 + 32 * fields.size() + 1;
        return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(headerLength),
                           bytes.begin() + static_cast<std::ptrdiff_t>(headerLength + foreign.size()));
    }

    // The record below stores an 18-wide number, a number with 15 decimals, a field of stars, '?'
    // and 'Y' as logicals, and a text padded with NUL bytes.
    const std::vector<testsupport::ImageField> fields{{"WIDE", 'N', 18, 0}, {"PRECISE", 'N', 24, 15},
                                                      {"STARS", 'N', 5, 2}, {"MAYBE", 'L', 1, 0},
                                                      {"YES", 'L', 1, 0},   {"PADDED", 'C', 6, 0},
                                                      {"NAME", 'C', 5, 0}};
    const std::string foreign = testsupport::ImageRecord(
        fields, false,
        {"     1234567890123", "        3.14159265358979", "*****", "?", "Y", std::string("ab\0\0\0\0", 6), "alt"});
    testsupport::TempDir dir;
    std::string table = dir.file("fremd.dbf");
};

// Only NAME, the last field of five characters, may change: "neu" is padded with blanks to five.
// Every byte before it must come back exactly as written, stars, '?' and NULs included.
TEST_F(PelumoDbForeignValues, ReplaceOfAnotherFieldKeepsEveryOtherByte)
{
    const auto r = RunPelumoDb({"replace", table, "1", "NAME=neu"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(StoredRecord(), foreign.substr(0, foreign.size() - 5) + "neu  ");
}

// Dump trims the leading blanks of both numbers and shows stars, '?' and 'Y' unchanged. The
// trailing NUL bytes of PADDED disappear as trailing blanks do.
TEST_F(PelumoDbForeignValues, DumpShowsStoredValuesAndNulPaddingAsBlanks)
{
    const auto r = RunPelumoDb({"dump", table});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "recno,deleted,WIDE,PRECISE,STARS,MAYBE,YES,PADDED,NAME\r\n"
                     "1,0,1234567890123,3.14159265358979,*****,?,Y,ab,alt\r\n");
}

// The image ends with the byte 0x1A. Without it, the table must still pass check and dump.
TEST_F(PelumoDbForeignValues, FileEndingRightAfterTheLastRecordIsSound)
{
    auto bytes = testsupport::ReadBytes(table);
    ASSERT_EQ(bytes.back(), 0x1A);
    bytes.pop_back();
    testsupport::WriteBytes(table, bytes);
    EXPECT_EQ(RunPelumoDb({"check", table}).out, "ok\n");
    EXPECT_EQ(RunPelumoDb({"dump", table}).exitCode, 0);
}

// Each refused value must give an error containing "genau" and leave the file unchanged. The
// accepted replace comes after the byte comparison, so it may change the table freely. 2147483647
// is the largest 32-bit signed int.
TEST_F(PelumoDbForeignValues, ValuesTheFieldBufferCannotHoldAreRefused)
{
    const std::vector<std::string> refused[] = {
        {"replace", table, "1", "WIDE=1234567890124"},
        {"replace", table, "1", "PRECISE=2.718281828459045"},
        {"append", table, "WIDE=-9876543210"},
    };
    const auto before = testsupport::ReadBytes(table);
    for (const auto& args : refused) {
        const auto r = RunPelumoDb(args);
        EXPECT_EQ(r.exitCode, 1) << args[2] << " " << args.back();
        EXPECT_NE(r.err.find("genau"), std::string::npos) << r.err;
    }
    EXPECT_EQ(testsupport::ReadBytes(table), before);
    const auto kept = RunPelumoDb({"replace", table, "1", "WIDE=2147483647", "PRECISE=2.5"});
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
}

} // namespace

namespace {

// Decimals: 4,3 and 3,2 are refused while 4,2 is accepted at the end, so width must be at least
// decimals + 2. Duplicate names are refused even when they differ only in case, or only after the
// tenth character. A blank inside a name is refused; blanks around it are trimmed. The decimals
// part of a spec may be left out.
TEST(PelumoDbCreate, RefusesFieldsNoProgramCouldUse)
{
    const struct {
        std::vector<std::string> fields;
        std::string inMessage;
    } cases[] = {
        {{"betrag, N, 4, 3"}, "Dezimalen"},
        {{"betrag, N, 3, 2"}, "Dezimalen"},
        {{"name, C, 5", "NAME, N, 3"}, "mehrfach"},
        {{"zaehlerstand1, N, 5", "ZAEHLERSTAND2, N, 5"}, "mehrfach"},
        {{"vor name, C, 5"}, "Leerzeichen"},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        const std::string table = dir.file("neu.dbf");
        std::vector<std::string> args = {"create", table};
        args.insert(args.end(), c.fields.begin(), c.fields.end());
        const auto r = RunPelumoDb(args);
        EXPECT_EQ(r.exitCode, 1) << c.fields.front();
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(table)) << c.fields.front();
    }
    EXPECT_EQ(RunPelumoDb({"create", dir.file("gut.dbf"), "betrag, N, 4, 2", " name , C, 5"}).exitCode, 0);
}

} // namespace

namespace {

// Stored texts as other programs leave them: leading blanks of a text kept, blanks and NUL
// bytes around a number dropped, NUL inside a text shown as a blank, control and DEL bytes
// passed on as they stand, and a field of nothing but NUL empty.
TEST(PelumoDbDump, OddStoredFormsAreShownAsStored)
{
    // Expected dump, field by field. LEAD "  ab  " keeps its leading blanks and shows as "  ab".
    // The tab passes unquoted. NUM drops its NULs and blank. INNER shows its NUL as a blank. NULS
    // is empty, DEL passes as it is, and the empty date stays empty.
    const std::vector<testsupport::ImageField> fields{{"LEAD", 'C', 6, 0}, {"TAB", 'C', 3, 0}, {"NUM", 'N', 6, 1},
                                                      {"INNER", 'C', 3, 0}, {"NULS", 'C', 3, 0}, {"DEL", 'C', 2, 0},
                                                      {"DAY", 'D', 8, 0}};
    const std::string record = testsupport::ImageRecord(
        fields, false,
        {"  ab  ", "a\tb", std::string("\0\0 1.5", 6), std::string("a\0b", 3), std::string(3, '\0'), "x\x7F", ""});
    testsupport::TempDir dir;
    const std::string table = dir.file("fremd.dbf");
    testsupport::WriteBytes(table, testsupport::DbfImage(fields, {record}));
    const auto r = RunPelumoDb({"dump", table});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "recno,deleted,LEAD,TAB,NUM,INNER,NULS,DEL,DAY\r\n"
                     "1,0,  ab,a\tb,1.5,a b,,x\x7F,\r\n");
}

} // namespace
