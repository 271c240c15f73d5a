/*
 * Checks how values pass between the stored text of records and the typed field buffer.
 * FormatRecordNumber and ToFieldInteger shape numbers. Records written by hand are read through
 * GetFieldText, GetFieldNumber, GetFieldLogical and SField, and values set in the buffer are
 * encoded by Append and Replace. The later tests read the file or the area's record after a write
 * to see the exact bytes, including which stored bytes Replace keeps for fields it was not given.
 */
#include "table_test_support.h"
#include "xbase/base/record_number.h"

using namespace xbase;

TEST(RecordNumberText, RightAlignedRoundedHalfAwayOrStars)
{
    struct Case {
        double value;
        int width;
        int decimals;
        const char* text;
    };
    // Halves round away from zero, so 0.125 gives 0.13 and -2.5 gives -3; text wider than the
    // width, such as 12345.67 needing eight places in seven, becomes width stars.
    const Case cases[] = {
        {234.5, 7, 2, " 234.50"},
        {12345.67, 7, 2, "*******"},
        {-234.5, 7, 2, "-234.50"},
        {-1234.5, 7, 2, "*******"},
        {0.125, 5, 2, " 0.13"},
        {-0.125, 5, 2, "-0.13"},
        {2.5, 3, 0, "  3"},
        {-2.5, 3, 0, " -3"},
        {-0.001, 5, 2, " 0.00"},                 // no negative zero
        {0, 4, 0, "   0"},
        {1234, 4, 0, "1234"},
        {12345, 4, 0, "****"},
        {0.14, 7, 4, " 0.1400"},
        {INFINITY, 3, 0, "***"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatRecordNumber(c.value, c.width, c.decimals), c.text) << c.value;
}

TEST(RecordNumberText, FieldIntegersRoundHalfAwayAndSaturate)
{
    EXPECT_EQ(ToFieldInteger(2.5), 3);
    EXPECT_EQ(ToFieldInteger(-2.5), -3);
    // 1e12 exceeds the int32 range and saturates to its maximum.
    EXPECT_EQ(ToFieldInteger(1e12), 2147483647);
}

namespace {

const std::vector<testsupport::ImageField>& MixedFields()
{
    // Record length is 1 + 6 + 7 + 4 + 8 + 1 + 10 = 37, the first byte being the deletion flag.
    static const std::vector<testsupport::ImageField> fields{
        {"TEXT", 'C', 6, 0}, {"AMOUNT", 'N', 7, 2}, {"COUNT", 'N', 4, 0},
        {"DAY", 'D', 8, 0},  {"PAID", 'L', 1, 0},   {"NOTE", 'M', 10, 0}};
    return fields;
}

std::string StoredRecord(const std::string& path, int n, int recordLength)
{
    const auto bytes = testsupport::ReadBytes(path);
    // The header is 32 bytes plus 32 per field plus one terminator, so with six fields record 1
    // starts at 225.
    const std::size_t headerLength = 32 + 32 * MixedFields().size() + 1;
    const std::size_t start = headerLength + static_cast<std::size_t>((n - 1) * recordLength);
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                       bytes.begin() + static_cast<std::ptrdiff_t>(start + static_cast<std::size_t>(recordLength)));
}

} // namespace

TEST_F(TableTest, RecordsAreDecodedIntoTypedValues)
{
    // Record 2 is deleted and holds stars, blanks, F and an empty memo, read back as 0, a blank
    // date mask, false and none.
    const std::string path = WriteTable("mixed.dbf", MixedFields(),
        {testsupport::ImageRecord(MixedFields(), false, {"Strom", " 234.50", "  42", "20010315", "y", "         7"}),
         testsupport::ImageRecord(MixedFields(), true, {"", "*******", "", "        ", "F", ""})});
    ASSERT_TRUE(USE(path));
    EXPECT_EQ(GetFieldText(1), "Strom ");
    EXPECT_EQ(GetFieldNumber(2), 234.5);
    EXPECT_EQ(GetFieldNumber(3), 42);
    // The stored YYYYMMDD date reads as DD.MM.YYYY; SField shows the amount with a decimal comma
    // and the memo holding a block number as MEMO.
    EXPECT_EQ(GetFieldText(4), "15.03.2001");
    EXPECT_TRUE(GetFieldLogical(5));
    EXPECT_EQ(GetFieldNumber(6), 7);
    EXPECT_EQ(SField(2), " 234,50");
    EXPECT_EQ(SField(5), "Y");
    EXPECT_EQ(SField(6), "MEMO");
    ASSERT_TRUE(SKIP(1));
    EXPECT_TRUE(Deleted());
    EXPECT_EQ(GetFieldNumber(2), 0);
    EXPECT_EQ(GetFieldText(4), "  .  .    ");
    EXPECT_FALSE(GetFieldLogical(5));
    EXPECT_EQ(SField(5), "N");
    EXPECT_EQ(SField(6), "none");
}

TEST_F(TableTest, FieldBufferIsEncodedInTheRecordFormats)
{
    const std::string path = WriteTable("mixed.dbf", MixedFields(), {});
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    const int recordLength = RecSize();
    ClearRecord();
    // The text is cut to the six places of TEXT, -7.5 rounds to -8 in COUNT, and the date is
    // stored as YYYYMMDD.
    SetFieldText(1, "Wasserwerk");
    SetFieldNumber(2, 234.5);
    SetFieldNumber(3, -7.5);
    SetFieldText(4, "01.03.2001");
    SetFieldLogical(5, true);
    ASSERT_TRUE(Append());
    // Fields not set again keep their buffer values, so record 2 repeats Wasser and -8; 12345.67
    // is too wide for N7.2 and is stored as stars, the blank date as eight blanks.
    SetFieldNumber(2, 12345.67);
    SetFieldText(4, "  /  /  ");                  // a blank date in another separator style
    SetFieldLogical(5, false);
    ASSERT_TRUE(Append());
    CloseArea();
    EXPECT_EQ(StoredRecord(path, 1, recordLength), " Wasser 234.50  -820010301T          ");
    EXPECT_EQ(StoredRecord(path, 2, recordLength), " Wasser*******  -8        F          ");
}

// The field buffer holds amounts as 6-byte reals, whose nearest value to 2.675 lies just
// below it; the record must still show the cents that were entered.
TEST_F(TableTest, AmountsInTheFieldBufferRoundAsTheyWereEntered)
{
    struct Case {
        double value;
        const char* twoDecimals;
        const char* oneDecimal;
    };
    // RATE is an F field five wide with one decimal, so 99999999.995 turns to stars there while
    // the twelve-wide AMOUNT takes 100000000.00.
    const Case cases[] = {
        {2.675, "        2.68", "  2.7"}, {1.005, "        1.01", "  1.0"},
        {98.445, "       98.45", " 98.4"}, {-1.005, "       -1.01", " -1.0"},
        {4.35, "        4.35", "  4.4"}, {0.0005, "        0.00", "  0.0"},
        {99999999.995, "100000000.00", "*****"},
    };
    const std::vector<testsupport::ImageField> fields{{"AMOUNT", 'N', 12, 2}, {"RATE", 'F', 5, 1}};
    const std::string path = WriteTable("amounts.dbf", fields, {});
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    for (const Case& c : cases) {
        ClearRecord();
        SetFieldNumber(1, c.value);
        SetFieldNumber(2, c.value);
        EXPECT_EQ(GetFieldNumber(1), c.value) << "the value as entered, not its 6-byte neighbour";
        ASSERT_TRUE(Append());
        const auto& record = CurrentArea().table.record;
        // The record begins with the blank flag byte of a live record, then AMOUNT and RATE.
        EXPECT_EQ(std::string(record.begin(), record.end()), std::string(" ") + c.twoDecimals + c.oneDecimal)
            << c.value;
    }
}

// Another program's table holds values the typed field buffer cannot: numbers wider than
// 32 bits or with more digits than a 6-byte real keeps, stars, "?" and "Y" logicals, NUL
// padding, a date no calendar knows. A change of one field leaves every other byte alone.
TEST_F(TableTest, ReplaceKeepsTheStoredBytesOfFieldsItWasNotGiven)
{
    // The record is 1 + 72 = 73 bytes long, and NAME occupies its last five.
    const std::vector<testsupport::ImageField> fields{
        {"WIDE", 'N', 18, 0}, {"PRECISE", 'N', 24, 15}, {"STARS", 'N', 5, 2}, {"MAYBE", 'L', 1, 0},
        {"YES", 'L', 1, 0},   {"PADDED", 'C', 6, 0},    {"ODD", 'D', 8, 0},   {"SHORT", 'N', 4, 0},
        {"NAME", 'C', 5, 0}};
    const std::string foreign = testsupport::ImageRecord(
        fields, false,
        {"     1234567890123", "        3.14159265358979", "*****", "?", "Y", std::string("ab\0\0\0\0", 6),
         "20011399", "    ", "alt"});
    const std::string path = WriteTable("foreign.dbf", fields, {foreign});
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    ASSERT_TRUE(GoTop());
    SetFieldText(9, "neu");
    ASSERT_TRUE(Replace());
    CloseArea();
    const auto bytes = testsupport::ReadBytes(path);
    const std::size_t headerLength = 32 + 32 * fields.size() + 1;
    const std::string stored(bytes.begin() + static_cast<std::ptrdiff_t>(headerLength),
                             bytes.begin() + static_cast<std::ptrdiff_t>(headerLength + foreign.size()));
    // Only NAME changes, to neu padded to five; stars, ?, NUL padding and the date 20011399 stay
    // as stored.
    EXPECT_EQ(stored, foreign.substr(0, foreign.size() - 5) + "neu  ");
}

// A field that was assigned is written, even when the new value equals what the typed
// buffer made of the old bytes only after rounding.
TEST_F(TableTest, ReplaceWritesEveryFieldThatWasAssigned)
{
    const std::vector<testsupport::ImageField> fields{{"COUNT", 'N', 4, 0}, {"PAID", 'L', 1, 0}, {"NAME", 'C', 3, 0}};
    // The stored 7, ? and abc become 8 right-aligned, T and xyz, since every assigned field is
    // rewritten.
    const std::string path = WriteTable("assigned.dbf", fields, {testsupport::ImageRecord(fields, false, {"  7", "?", "abc"})});
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    ASSERT_TRUE(GoTop());
    SetFieldNumber(1, 8);
    SetFieldLogical(2, true);
    SetFieldText(3, "xyz");
    ASSERT_TRUE(Replace());
    const auto& record = CurrentArea().table.record;
    EXPECT_EQ(std::string(record.begin(), record.end()), "    8Txyz");
}

// A memo field given block 0 is written as blanks over the stored block number, although
// its text is shorter than the field; given the block it holds, it keeps its stored form.
TEST_F(TableTest, ReplaceBlanksTheRestOfAFieldWhoseNewTextIsShorter)
{
    const std::vector<testsupport::ImageField> fields{{"NOTES", 'M', 10, 0}, {"MORE", 'M', 10, 0}};
    // NOTES holds block 12 right-aligned and MORE holds 7 left-aligned; the result is ten blanks
    // for NOTES and 7 with nine blanks for MORE.
    const std::string path =
        WriteTable("memo.dbf", fields, {testsupport::ImageRecord(fields, false, {"        12", "7         "})});
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    ASSERT_TRUE(GoTop());
    SetFieldNumber(1, 0);
    SetFieldNumber(2, 7);
    ASSERT_TRUE(Replace());
    const auto& record = CurrentArea().table.record;
    EXPECT_EQ(std::string(record.begin(), record.end()), "           7         ");
}
