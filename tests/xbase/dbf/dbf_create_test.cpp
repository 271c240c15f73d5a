/*
 * Tests CreateDbf: the exact bytes of a new table, how field definitions are normalised, which
 * definitions are refused, which version byte is written, and how write failures are reported.
 * Byte comparisons set aside the three date bytes at offsets 1 to 3 and check them separately
 * against TodayStamp. CreateReadingTable supplies the three-field table (DATUM, STAND, NOTIZ) that
 * several tests share.
 */
#include <gtest/gtest.h>

#include "dbf_test_support.h"

using namespace xbase;
using namespace dbftest;
using testsupport::ReadBytes;

namespace {

// Accepts the stamp taken before the create or one taken now, so a run that crosses midnight still
// passes.
bool StampedToday(const Bytes& file, const Bytes& before)
{
    const Bytes stamp(file.begin() + 1, file.begin() + 4);
    return stamp == before || stamp == TodayStamp();
}

TEST_F(DbfTest, CreatedTableIsExactlyHeaderDescriptorsTerminatorAndEndMarker)
{
    const Bytes today = TodayStamp();
    const std::string path = CreateReadingTable();

    // Header length is 32 + 3 * 32 + 1 = 129 and record length is 1 + 8 + 7 + 20 = 36. With no
    // records the file is the header plus the 0x1A end marker, 130 bytes.
    Bytes expected = HandBuiltHeader(0x03, 0, 1 + 8 + 7 + 20,
                                     {Descriptor("DATUM", 'D', 8), Descriptor("STAND", 'N', 7, 2),
                                      Descriptor("NOTIZ", 'C', 20)});
    expected.push_back(0x1A);
    Bytes file = ReadBytes(path);
    ASSERT_EQ(file.size(), 32u * 3 + 34);
    EXPECT_TRUE(StampedToday(file, today));
    // Overwriting the file's date bytes with the expected ones lets the comparison cover every
    // other byte.
    std::copy(expected.begin() + 1, expected.begin() + 4, file.begin() + 1);   // date checked above
    EXPECT_EQ(file, expected);
}

TEST_F(DbfTest, CreatedTableOpensEmpty)
{
    const std::string path = CreateReadingTable();
    // An empty table opens with record number 0 and with both bof and eof set.
    TableDescriptor table = Open(path);
    EXPECT_EQ(table.recordCount, 0);
    EXPECT_EQ(table.recNo, 0);
    EXPECT_TRUE(table.bof);
    EXPECT_TRUE(table.eof);
    EXPECT_EQ(table.headerLength, 129);
    EXPECT_EQ(table.recordLength, 36);
    ASSERT_EQ(table.fields.size(), 3u);
    EXPECT_EQ(table.fields[1].name, "STAND");
    // Offsets count the deletion flag: DATUM starts at 1, STAND at 1 + 8 = 9 and NOTIZ at 9 + 7 =
    // 16.
    EXPECT_EQ(table.fields[1].offset, 9);
    EXPECT_EQ(table.fields[2].offset, 16);
    EXPECT_FALSE(table.memo);
    EXPECT_TRUE(CloseDbf(table));
}

TEST_F(DbfTest, DefaultExtensionIsAddedToABareName)
{
    TableDescriptor table;
    // The bare name konto gets an upper-case .DBF extension.
    ASSERT_TRUE(CreateDbf(table, dir.file("konto"), {{"A", 'C', 1, 0}}));
    EXPECT_TRUE(FileExists(dir.file("konto.DBF")));
}

TEST_F(DbfTest, FieldDefinitionsAreNormalised)
{
    TableDescriptor table;
    // Names are trimmed, upper-cased and cut to ten characters, while inner spaces stay. D is
    // forced to length 8, L to 1 and M to 10, and the decimals of the D, L and C fields are
    // dropped.
    ASSERT_TRUE(CreateDbf(table, dir.file("n.dbf"),
                          {{"  datum", 'd', 10, 3}, {"zaehler   ", 'n', 7, 2}, {"ABCDEFGHIJKL", 'L', 5, 1},
                           {"memo", 'M', 0, 0}, {" x y ", 'c', 3, 9}}));
    const Bytes file = ReadBytes(dir.file("n.dbf"));
    // The memo field makes the version byte 0x83. Record length is 1 + 8 + 7 + 1 + 10 + 3 = 30.
    const Bytes expected = HandBuiltHeader(0x83, 0, 1 + 8 + 7 + 1 + 10 + 3,
                                           {Descriptor("DATUM", 'D', 8), Descriptor("ZAEHLER", 'N', 7, 2),
                                            Descriptor("ABCDEFGHIJ", 'L', 1), Descriptor("MEMO", 'M', 10),
                                            Descriptor("X Y", 'C', 3)});
    ASSERT_EQ(file.size(), expected.size() + 1);
    // The comparison starts at offset 4, skipping the version byte (checked on its own below) and
    // the date stamp.
    EXPECT_TRUE(std::equal(expected.begin() + 4, expected.end(), file.begin() + 4));
    EXPECT_EQ(file[0], 0x83);
    // The memo field also creates a .dbt beside the table: one 512-byte block whose first 32-bit
    // value is 1.
    const Bytes memoFile = ReadBytes(dir.file("n.dbt"));
    ASSERT_EQ(memoFile.size(), 512u);
    EXPECT_EQ(GetU32(memoFile, 0), 1u);
}

// One refused field list with the error code and context that the create must leave. The context
// "empty" is a marker for the blank-name text, which embeds the path.
struct BadDefinition {
    std::vector<FieldDef> fields;
    ErrorCode code;
    std::string context;
};

class BadDefinitionTest : public DbfTest, public ::testing::WithParamInterface<BadDefinition> {};

TEST_P(BadDefinitionTest, FailsWithoutWritingAFile)
{
    TableDescriptor table;
    EXPECT_FALSE(CreateDbf(table, dir.file("bad.dbf"), GetParam().fields));
    EXPECT_EQ(LastErrorCode(), GetParam().code);
    EXPECT_EQ(LastErrorContext(), GetParam().context == "empty" ? "Empty field name [CreateDbf(" + dir.file("bad.dbf") + ")]"
                                                                 : GetParam().context);
    // A refused definition leaves no file behind and the descriptor closed.
    EXPECT_FALSE(FileExists(dir.file("bad.dbf")));
    EXPECT_FALSE(table.isOpen());
}

const std::string kInvalid = "Felddefinition ungültig [CreateDBF]";

// These give 211 with the shared context: a zero length for C, N or F, an unknown or zero type
// byte, 256 fields, or an empty list. A name that is blank after trimming gives 220.
INSTANTIATE_TEST_SUITE_P(Cases, BadDefinitionTest,
    ::testing::Values(BadDefinition{{{"A", 'C', 1, 0}, {"B", 'C', 0, 0}}, 211, kInvalid},
                      BadDefinition{{{"A", 'N', 0, 0}}, 211, kInvalid},
                      BadDefinition{{{"A", 'F', 0, 0}}, 211, kInvalid},
                      BadDefinition{{{"A", 'X', 5, 0}}, 211, kInvalid},
                      BadDefinition{{{"A", '\0', 5, 0}}, 211, kInvalid},
                      BadDefinition{{{"   ", 'C', 5, 0}}, 220, "empty"},
                      BadDefinition{{{"", 'C', 5, 0}}, 220, "empty"},
                      BadDefinition{{}, 211, kInvalid},
                      BadDefinition{std::vector<FieldDef>(256, FieldDef{"A", 'C', 1, 0}), 211, kInvalid}));

// The plain and memo version settings, whether the table gets a memo field, and the version byte
// expected in the file.
struct VersionCase {
    std::uint8_t plain;
    std::uint8_t memo;
    bool memoField;
    std::uint8_t written;
};

class CreatedVersionTest : public DbfTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(CreatedVersionTest, VersionByteFollowsTheSettings)
{
    // Zero settings select 0x03 and 0x83. Each setting falls back on its own, so plain 0x13 with
    // memo 0 writes 0x83 for a memo table.
    dbfSettings().plainVersion = GetParam().plain;
    dbfSettings().memoVersion = GetParam().memo;
    TableDescriptor table;
    std::vector<FieldDef> fields{{"A", 'C', 4, 0}};
    if (GetParam().memoField)
        fields.push_back({"B", 'M', 0, 0});
    ASSERT_TRUE(CreateDbf(table, dir.file("v.dbf"), fields));
    EXPECT_EQ(ReadBytes(dir.file("v.dbf"))[0], GetParam().written);
    // The reopen must recognise the written byte, configured ones included, and derive the memo
    // flag from it.
    TableDescriptor reopened = Open(dir.file("v.dbf"));
    EXPECT_EQ(reopened.memo, GetParam().memoField);
}

INSTANTIATE_TEST_SUITE_P(Settings, CreatedVersionTest,
    ::testing::Values(VersionCase{0, 0, false, 0x03}, VersionCase{0, 0, true, 0x83},
                      VersionCase{0x13, 0x93, false, 0x13}, VersionCase{0x13, 0x93, true, 0x93},
                      VersionCase{0x13, 0, true, 0x83}));

TEST_F(DbfTest, CreateOverwritesAnExistingTable)
{
    const std::string path = CreateReadingTable();
    TableDescriptor table;
    ASSERT_TRUE(CreateDbf(table, path, {{"A", 'C', 1, 0}}));
    // The three-field table is replaced. One field makes a header of 32 + 32 + 1 bytes, plus the
    // end marker, 66 bytes.
    EXPECT_EQ(ReadBytes(path).size(), 32u + 34);
}

TEST_F(DbfTest, CreateInAMissingFolderReportsTheWriteFailure)
{
    TableDescriptor table;
    const std::string path = dir.file("missing/konto.dbf");
    EXPECT_FALSE(CreateDbf(table, path, {{"A", 'C', 1, 0}}));
    EXPECT_NE(LastErrorCode(), 0);
    EXPECT_EQ(LastErrorContext(), "Fehler beim Schreiben von " + path + ". [CreateDbf]");
    EXPECT_FALSE(table.isOpen());
}

TEST_F(DbfTest, CreateOnAFullDiskReportsAWriteError)
{
    TableDescriptor table;
    // Writes fail after 40 bytes, fewer than the 66 a one-field table needs, so the create fails
    // partway through.
    FailWritesAfter(40);
    EXPECT_FALSE(CreateDbf(table, dir.file("full.dbf"), {{"A", 'C', 1, 0}}));
    EXPECT_EQ(LastErrorCode(), 101);
    EXPECT_FALSE(table.isOpen());
}

} // namespace
