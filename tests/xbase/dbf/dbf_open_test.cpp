/*
 * Tests OpenDbf against foreign, old-form, damaged and locked files, each written to one path by
 * DbfOpenTest::Write and mostly derived from TwoRecordTable. Refusals must set the expected error
 * code and context and leave the descriptor closed, with no fields and no record buffer. Accepted
 * damage must still keep every read within the file. Lock tests repeat the open in a child process
 * so the operating system's sharing rules decide.
 */
#include <gtest/gtest.h>

#include <functional>

#include "dbf_test_support.h"
#include "support/child_process.h"
#include "support/dbf_image.h"

using namespace xbase;
using namespace dbftest;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

// Old-form table with a 5-byte NAME and a 3-byte WERT with one decimal, so records are 1 + 5 + 3 =
// 9 bytes.
Bytes OldFormTable()
{
    return testsupport::OldFormImage({{"NAME", 'C', 5, 0}, {"WERT", 'N', 3, 1}}, {" hallo1.5", " welt 4.5"});
}

class DbfOpenTest : public DbfTest {
protected:
    // Writes over the one path every test uses and returns it, so Open(Write(...)) reads the image
    // just written.
    std::string Write(const Bytes& bytes)
    {
        WriteBytes(path, bytes);
        return path;
    }

    // Builds the context that OpenDbf sets when it rejects the file, with the reason appended.
    std::string NotATable(const std::string& rest) const { return path + " ist keine dBASE-Datenbank." + rest; }

    std::string path = dir.file("fremd.dbf");
};

TEST_F(DbfOpenTest, ForeignTableLoadsHeaderAndFields)
{
    TableDescriptor table = Open(Write(TwoRecordTable()));
    EXPECT_EQ(table.state, FileState::Open);
    EXPECT_EQ(table.versionForm, 3);
    EXPECT_EQ(table.recordCount, 2);
    // A table with records opens positioned on record 1, with neither bof nor eof set.
    EXPECT_EQ(table.recNo, 1);
    EXPECT_FALSE(table.bof);
    EXPECT_FALSE(table.eof);
    EXPECT_EQ(table.lastUpdate, "12/31/99");
    EXPECT_EQ(table.fieldCount, 2);
    EXPECT_EQ(table.fields[1].name, "B");
    EXPECT_EQ(table.fields[1].type, 'N');
    // B's offset is 1 + 5, after the deletion flag and A.
    EXPECT_EQ(table.fields[1].offset, 6);
    ASSERT_TRUE(GetDbfRecord(table, 2));
    // The record buffer holds the raw bytes including the deletion flag, here '*'.
    EXPECT_EQ(std::string(table.record.begin(), table.record.end()), "*welt 456");
    EXPECT_EQ(table.recNo, 2);
}

TEST_F(DbfOpenTest, BareNameFindsALowerCaseExtension)
{
    Write(TwoRecordTable());
    TableDescriptor table = Open(dir.file("fremd"));
    EXPECT_EQ(table.fileName, path);
}

TEST_F(DbfOpenTest, PaddedHeaderEndsAtTheTerminator)
{
    // The builder's terminator is replaced by 64 bytes starting with 0x0D, and the header length
    // grows to cover them: 32 + 64 + 64 = 160.
    Bytes bytes = HandBuiltHeader(0x03, 1, 9, {Descriptor("A", 'C', 5), Descriptor("B", 'N', 3)});
    Bytes padding(64, 0);
    padding[0] = 0x0D;
    bytes.pop_back();
    bytes.insert(bytes.end(), padding.begin(), padding.end());
    PutU16(bytes, 8, static_cast<unsigned>(bytes.size()));
    Append(bytes, " hallo123");
    TableDescriptor table = Open(Write(bytes));
    // Descriptor parsing stops at the terminator, so the zero padding yields no third field.
    // headerLength keeps the padded size, the file length minus its one 9-byte record, and records
    // are read after it.
    EXPECT_EQ(table.fieldCount, 2);
    EXPECT_EQ(table.headerLength, bytes.size() - 9);
    ASSERT_TRUE(GetDbfRecord(table, 1));
    EXPECT_EQ(std::string(table.record.begin(), table.record.end()), " hallo123");
}

TEST_F(DbfOpenTest, OldFormOpensAndFlushesItsOwnLayout)
{
    TableDescriptor table = Open(Write(OldFormTable()));
    EXPECT_EQ(table.versionForm, 2);
    // 521 bytes is the old form's header length.
    EXPECT_EQ(table.headerLength, 521);
    EXPECT_EQ(table.recordCount, 2);
    EXPECT_EQ(table.lastUpdate, "07/04/88");
    ASSERT_EQ(table.fields.size(), 2u);
    EXPECT_EQ(table.fields[1].name, "WERT");
    EXPECT_EQ(table.fields[1].length, 3);
    EXPECT_EQ(table.fields[1].decimals, 1);
    ASSERT_TRUE(GetDbfRecord(table, 2));
    EXPECT_EQ(std::string(table.record.begin(), table.record.end()), " welt 4.5");

    // Record 3 is new, so PutDbfRecord appends it after the two existing records.
    std::fill(table.record.begin(), table.record.end(), 'x');
    const Bytes today = TodayStamp();
    ASSERT_TRUE(PutDbfRecord(table, 3));
    ASSERT_TRUE(CloseDbf(table));
    const Bytes file = ReadBytes(path);
    // The write keeps the old layout: count 3 as two bytes at 1 and 2, today's stamp in bytes 3 to
    // 5 (compared in the order 5, 3, 4), and record length 9 at byte 6.
    EXPECT_EQ(file[1], 3);
    EXPECT_EQ(file[2], 0);
    EXPECT_TRUE((Bytes{file[5], file[3], file[4]} == today) || (Bytes{file[5], file[3], file[4]} == TodayStamp()));
    EXPECT_EQ(file[6], 9);
    // 521 header bytes, three 9-byte records and the 0x1A end marker.
    EXPECT_EQ(file.size(), 521u + 27 + 1);
    EXPECT_EQ(file.back(), 0x1A);
}

TEST_F(DbfOpenTest, OldFormWithAllThirtyTwoFieldsOpens)
{
    // 32 fields fill every descriptor slot of the old header.
    const std::vector<testsupport::ImageField> fields(32, {"F", 'C', 1, 0});
    TableDescriptor table = Open(Write(testsupport::OldFormImage(fields, {})));
    EXPECT_EQ(table.fieldCount, 32);
}

// The version byte written into TwoRecordTable, whether the file opens, and the memo flag
// expected.
struct VersionCase {
    unsigned char version;
    bool opens;
    bool memo;
};

class VersionByteTest : public DbfOpenTest, public ::testing::WithParamInterface<VersionCase> {};

// With no configured versions, only 0x03, 0x83 and 0x8B open here. The last two set the memo flag,
// and all of them read in form 3.
TEST_P(VersionByteTest, AcceptsOnlyTheDbaseFamily)
{
    Bytes bytes = TwoRecordTable();
    bytes[0] = GetParam().version;
    Write(bytes);
    TableDescriptor table;
    table.fileName = path;
    EXPECT_EQ(OpenDbf(table), GetParam().opens);
    if (GetParam().opens) {
        EXPECT_EQ(table.memo, GetParam().memo);
        EXPECT_EQ(table.versionForm, 3);
    } else {
        EXPECT_EQ(LastErrorCode(), 210);
        EXPECT_EQ(LastErrorContext(), NotATable("(Versions-Byte ungültig)+ [USE/OpenDBF]"));
        EXPECT_FALSE(table.isOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, VersionByteTest,
    ::testing::Values(VersionCase{0x03, true, false}, VersionCase{0x83, true, true}, VersionCase{0x8B, true, true},
                      VersionCase{0x04, false, false}, VersionCase{0x00, false, false},
                      VersionCase{0x30, false, false}, VersionCase{0xF5, false, false}));

TEST_F(DbfOpenTest, ConfiguredVersionValuesOpenInTheNormalForm)
{
    // Configured plain and memo bytes open too: 0x30 without memo and 0x32 with memo, both as form
    // 3.
    dbfSettings().plainVersion = 0x30;
    dbfSettings().memoVersion = 0x32;
    Bytes bytes = TwoRecordTable();
    bytes[0] = 0x30;
    EXPECT_FALSE(Open(Write(bytes)).memo);
    bytes[0] = 0x32;
    TableDescriptor table = Open(Write(bytes));
    EXPECT_TRUE(table.memo);
    EXPECT_EQ(table.versionForm, 3);
    EXPECT_EQ(table.recordCount, 2);
}

// Each case damages the two-record table in one way.
struct BadInput {
    std::string what;
    // Changes the intact image in place before it is written.
    std::function<void(Bytes&)> damage;
    ErrorCode code;
    std::string context;   // '@' stands for the file name
};

class BadInputTest : public DbfOpenTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, IsRefusedAndLeavesNoFileOpen)
{
    Bytes bytes = TwoRecordTable();
    GetParam().damage(bytes);
    Write(bytes);
    TableDescriptor table;
    table.fileName = path;
    // Exclusive access is requested, so the exclusive open of another OsFile at the end shows that
    // the refused open released the file.
    table.shareMode = ShareMode::Exclusive;
    EXPECT_FALSE(OpenDbf(table));
    EXPECT_EQ(LastErrorCode(), GetParam().code);
    std::string context = GetParam().context;
    // find must succeed, and every context below holds exactly one '@'.
    context.replace(context.find('@'), 1, path);
    EXPECT_EQ(LastErrorContext(), context);
    EXPECT_FALSE(table.isOpen());
    EXPECT_TRUE(table.record.empty());
    EXPECT_TRUE(table.fields.empty());
    OsFile other;
    EXPECT_EQ(other.open(path, ShareMode::Exclusive), 0);
}

// Used when the header length leaves room for no descriptor or for more than 255, when the
// terminator comes before the first field, and for an old form without a terminator.
const std::string kTooManyFields = "@ ist keine dBASE-Datenbank. (Zu viele Datenfelder) [Use/OpenDbf]";
const std::string kReadFailure = "Fehler beim Lesen von @ [Use/OpenDbf]";

// The counts refused below need more bytes than the data after the 97-byte header holds. That data
// is 19 bytes: two 9-byte records and the end marker. A count of 4 needs 36, so it is refused,
// while a count of 3 over a partial third record opens, as a test further down shows.
INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, ::testing::Values(
    BadInput{"31 bytes", [](Bytes& b) { b.resize(31); }, 210,
             "@ ist keine dBASE-Datenbank. (Prolog ist kleiner als 32 Bytes) [USE/OpenDBF]"},
    BadInput{"empty file", [](Bytes& b) { b.clear(); }, 210,
             "@ ist keine dBASE-Datenbank. (Prolog ist kleiner als 32 Bytes) [USE/OpenDBF]"},
    BadInput{"header length without a descriptor", [](Bytes& b) { PutU16(b, 8, 33); }, 210, kTooManyFields},
    BadInput{"header length zero", [](Bytes& b) { PutU16(b, 8, 0); }, 210, kTooManyFields},
    BadInput{"header length beyond 255 fields", [](Bytes& b) { PutU16(b, 8, 0xFFFF); }, 210, kTooManyFields},
    BadInput{"header length beyond the file", [](Bytes& b) { PutU16(b, 8, 32 + 32 * 200 + 1); }, 100, kReadFailure},
    BadInput{"descriptors cut short", [](Bytes& b) { b.resize(60); }, 100, kReadFailure},
    BadInput{"terminator before any field", [](Bytes& b) { b[32] = 0x0D; }, 210, kTooManyFields},
    BadInput{"unknown field type", [](Bytes& b) { b[64 + 11] = 'X'; }, 211,
             "Field: B [X] in @ ist kein gültiger Feldtyp"},
    BadInput{"lower-case field type", [](Bytes& b) { b[32 + 11] = 'c'; }, 211, "Field: A [c] in @ ist kein gültiger Feldtyp"},
    BadInput{"field of length 0", [](Bytes& b) { b[64 + 16] = 0; }, 210,
             "@ ist keine dBASE-Datenbank. (Feld B hat die Länge 0) [Use/OpenDbf]"},
    BadInput{"record length one short", [](Bytes& b) { PutU16(b, 10, 8); }, 210,
             "@ ist keine dBASE-Datenbank. (Datensatzlänge kleiner als die Felder) [Use/OpenDbf]"},
    BadInput{"record length zero", [](Bytes& b) { PutU16(b, 10, 0); }, 210,
             "@ ist keine dBASE-Datenbank. (Datensatzlänge kleiner als die Felder) [Use/OpenDbf]"},
    BadInput{"count one beyond a partial record", [](Bytes& b) { PutU32(b, 4, 4); }, 210,
             "@ ist keine dBASE-Datenbank. (Datensatzanzahl größer als die Datei) [Use/OpenDbf]"},
    BadInput{"huge count", [](Bytes& b) { PutU32(b, 4, 1000000); }, 210,
             "@ ist keine dBASE-Datenbank. (Datensatzanzahl größer als die Datei) [Use/OpenDbf]"},
    BadInput{"negative count", [](Bytes& b) { PutU32(b, 4, 0xFFFFFFFF); }, 210,
             "@ ist keine dBASE-Datenbank. (Datensatzanzahl größer als die Datei) [Use/OpenDbf]"},
    BadInput{"old form shorter than its header", [](Bytes& b) { b[0] = 0x02; }, 210,
             "@ ist keine dBASE-Datenbank.(Datenbank-Header ist kleiner als 521 Bytes) [Use/OpenDBF]"},
    BadInput{"old form without terminator", [](Bytes& b) {
                 // 600 'C' bytes under version 0x02. The header fits, but the byte after the 32
                 // descriptor slots is not the 0x0D terminator.
                 b.assign(600, 'C');
                 b[0] = 0x02;
             }, 210, kTooManyFields}),
    [](const ::testing::TestParamInfo<BadInput>& info) {
        std::string name;
        for (char c : info.param.what)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(DbfOpenTest, MissingFileReportsTheOpenFailure)
{
    TableDescriptor table;
    table.fileName = dir.file("fehlt.dbf");
    EXPECT_FALSE(OpenDbf(table));
    EXPECT_EQ(LastErrorCode(), 2);
    EXPECT_EQ(LastErrorContext(), "Fehler beim Öffnen von " + dir.file("fehlt.dbf") + " [USE/OpenDbf]");
}

TEST_F(DbfOpenTest, LastRecordCutShortOpensAndReadsAsUnexpectedEnd)
{
    Bytes bytes = TwoRecordTable();
    // The count claims 3 records, while the data after the header holds two whole records and 4
    // bytes of a third (0x1A plus "abc"). Open accepts this, and only the read of record 3 fails.
    PutU32(bytes, 4, 3);
    Append(bytes, "abc");   // the end marker and three bytes of a third record
    TableDescriptor table = Open(Write(bytes));
    EXPECT_FALSE(GetDbfRecord(table, 3));
    EXPECT_EQ(LastErrorCode(), 213);
    EXPECT_EQ(LastErrorContext(), "Datei:  " + path + "  [GetDbfRecord]");
    // A failed read leaves the table open, and the next read works normally.
    EXPECT_TRUE(table.isOpen());
    EXPECT_TRUE(GetDbfRecord(table, 1));
    EXPECT_EQ(table.recNo, 1);
}

TEST_F(DbfOpenTest, LongerRecordsThanTheFieldsNeedOpen)
{
    // Record length 12 exceeds the 6 bytes that the flag and A need. Open accepts that, unlike a
    // record length smaller than the fields.
    Bytes bytes = HandBuiltHeader(0x03, 1, 12, {Descriptor("A", 'C', 5)});
    Append(bytes, " hallo      ");
    TableDescriptor table = Open(Write(bytes));
    EXPECT_EQ(table.recordLength, 12);
    EXPECT_TRUE(GetDbfRecord(table, 1));
}

// Runs OpenDbf in a child process and returns its error code.
int OpenCodeInChild(const std::string& path, ShareMode mode)
{
    return testsupport::ExitCodeInChildProcess([&] {
        // With error raising off in the child, OpenDbf returns and leaves its code to be read.
        SetErrorRaising(false);
        TableDescriptor table;
        table.fileName = path;
        table.shareMode = mode;
        OpenDbf(table);
        const bool contextRight = LastErrorCode() == 0 ||
                                  LastErrorContext() == "Fehler beim Öffnen von " + path + " [USE/OpenDbf]";
        // 99 marks a nonzero code with an unexpected context, distinct from the 0 and 32 the lock
        // tests expect.
        return contextRight ? static_cast<int>(LastErrorCode()) : 99;
    });
}

TEST_F(DbfOpenTest, ExclusiveOpenKeepsOtherProcessesOut)
{
    Write(TwoRecordTable());
    // While this process holds the file exclusively, shared and exclusive opens from a child both
    // fail with the same code. After the close, the exclusive open succeeds.
    TableDescriptor table = Open(path, ShareMode::Exclusive);
    EXPECT_EQ(OpenCodeInChild(path, ShareMode::Shared), 32);
    EXPECT_EQ(OpenCodeInChild(path, ShareMode::Exclusive), 32);
    ASSERT_TRUE(CloseDbf(table));
    EXPECT_EQ(OpenCodeInChild(path, ShareMode::Exclusive), 0);
}

TEST_F(DbfOpenTest, SharedOpenAdmitsSharedButNotExclusive)
{
    Write(TwoRecordTable());
    // A shared hold lets another shared open in but keeps an exclusive one out.
    TableDescriptor table = Open(path, ShareMode::Shared);
    EXPECT_EQ(OpenCodeInChild(path, ShareMode::Shared), 0);
    EXPECT_EQ(OpenCodeInChild(path, ShareMode::Exclusive), 32);
}

} // namespace

namespace {

// Every single damaged byte of header and descriptors either opens a table whose records
// can be read within the file, or is refused leaving nothing open.
TEST_F(DbfOpenTest, AnyDamagedHeaderByteIsHandledSafely)
{
    // Bytes 0 to 96 are the whole header of TwoRecordTable: prolog, both descriptors and the
    // terminator. Each byte is set to each of four values in turn.
    const Bytes intact = TwoRecordTable();
    for (std::size_t at = 0; at < 97; ++at) {
        for (const unsigned char value : {0x00, 0x0D, 0x80, 0xFF}) {
            Bytes bytes = intact;
            bytes[at] = value;
            Write(bytes);
            TableDescriptor table;
            table.fileName = path;
            if (!OpenDbf(table)) {
                EXPECT_FALSE(table.isOpen()) << "byte " << at << " = " << int(value);
                continue;
            }
            // Whole records after the header, or none when the header length runs past the file.
            // For the intact file this is (116 - 97) / 9 = 2, since the end marker's one byte does
            // not make a record.
            const std::size_t wholeRecordsInFile =
                table.headerLength <= bytes.size() ? (bytes.size() - table.headerLength) / table.recordLength : 0;
            for (std::int32_t n = 1; n <= table.recordCount; ++n) {
                // Clearing first makes the error code reflect this read alone.
                ClearLastError();
                const bool read = GetDbfRecord(table, n);
                const bool inFile = static_cast<std::size_t>(n) <= wholeRecordsInFile;
                // A record that the count claims but the file lacks must fail with an error and
                // never read past the end.
                ASSERT_EQ(read, inFile) << "byte " << at << " = " << int(value) << ", record " << n;
                ASSERT_EQ(LastErrorCode() != 0, !inFile) << "byte " << at << " = " << int(value) << ", record " << n;
            }
            ASSERT_TRUE(CloseDbf(table)) << "byte " << at << " = " << int(value);
        }
    }
}

} // namespace

namespace {

// Header byte 29 names the code page of another program's text; our own tables leave it at
// zero, and a mark without a table here reads as before.
TEST_F(DbfOpenTest, CodePageMarkNamesTheCodePageOfTheText)
{
    // Marks 0x7B and 0x4D read as Cp850, the same as mark 0x00.
    const struct {
        unsigned char mark;
        CodePage page;
    } cases[] = {
        {0x00, CodePage::Cp850},  {0x57, CodePage::Cp1252}, {0x03, CodePage::Cp1252}, {0x58, CodePage::Cp1252},
        {0x01, CodePage::Cp437},  {0x0F, CodePage::Cp437},  {0x02, CodePage::Cp850},  {0x10, CodePage::Cp850},
        {0x64, CodePage::Cp852},  {0x23, CodePage::Cp852},  {0xC8, CodePage::Cp1250}, {0x65, CodePage::Cp866},
        {0x26, CodePage::Cp866},  {0x66, CodePage::Cp865},  {0xC9, CodePage::Cp1251}, {0x7B, CodePage::Cp850},
        {0x4D, CodePage::Cp850},
    };
    for (const auto& c : cases) {
        Bytes bytes = TwoRecordTable();
        bytes[29] = c.mark;
        TableDescriptor table = Open(Write(bytes));
        EXPECT_EQ(table.codePage, c.page) << int(c.mark);
        EXPECT_TRUE(CloseDbf(table));
    }
    Bytes oldForm = OldFormTable();
    oldForm[29] = 0x57;   // inside a field descriptor of the old form
    // In the old form the byte is part of a descriptor, so the page stays Cp850 even though 0x57
    // gives Cp1252 in the normal form.
    EXPECT_EQ(Open(Write(oldForm)).codePage, CodePage::Cp850);
}

} // namespace
