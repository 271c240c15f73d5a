// A move reads only the record's bytes and each field is decoded when it is first asked
// for; whatever was asked for before must never show through on another record.

#include <array>
#include <cstring>
#include <tuple>

#include "table_test_support.h"
#include "xbase/base/real48.h"

using namespace xbase;

namespace {

const std::vector<testsupport::ImageField>& Fields()
{
    static const std::vector<testsupport::ImageField> fields{
        {"NAME", 'C', 5, 0}, {"AMOUNT", 'N', 8, 2}, {"COUNT", 'N', 4, 0}, {"DAY", 'D', 8, 0}, {"PAID", 'L', 1, 0}};
    return fields;
}

const std::vector<std::string>& StoredRecords()
{
    static const std::vector<std::string> records{
        testsupport::ImageRecord(Fields(), false, {"Anna", "   12.50", "   3", "20010315", "T"}),
        testsupport::ImageRecord(Fields(), false, {"Bert", " -987.65", "  42", "19991231", "F"}),
        testsupport::ImageRecord(Fields(), false, {"Carl", "    0.05", "9999", "        ", "y"}),
        testsupport::ImageRecord(Fields(), false, {"Dora", "12345.67", "  -7", "20240229", "?"}),
    };
    return records;
}

using Row = std::array<std::string, 5>;

// What SField shows of each record, in the German date form the fixture pins.
const Row kShown[] = {
    {"Anna ", "   12,50", "   3", "15.03.2001", "Y"},
    {"Bert ", " -987,65", "  42", "31.12.1999", "N"},
    {"Carl ", "    0,05", "9999", "  .  .    ", "Y"},
    {"Dora ", "12345,67", "  -7", "29.02.2024", "N"},
};
const Row kBlank = {"     ", "    0,00", "   0", "  .  .    ", "N"};

// Fields asked for last to first, so that no order of asking is favoured.
Row ShownFields()
{
    Row row;
    for (int n = 5; n >= 1; --n)
        row[static_cast<std::size_t>(n - 1)] = SField(n);
    return row;
}

std::string StoredRecord(const std::string& path, int n)
{
    const auto bytes = testsupport::ReadBytes(path);
    const std::size_t recordLength = StoredRecords().front().size();
    const std::size_t start = 32 + 32 * Fields().size() + 1 + static_cast<std::size_t>(n - 1) * recordLength;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                       bytes.begin() + static_cast<std::ptrdiff_t>(start + recordLength));
}

class FieldDecodingTest : public TableTest {
protected:
    std::string path = WriteTable("decode.dbf", Fields(), StoredRecords());
};

} // namespace

TEST_F(FieldDecodingTest, EveryFieldShowsTheRecordTheAreaMovedTo)
{
    ASSERT_TRUE(USE(path));
    for (int from = 1; from <= 4; ++from) {
        for (int to = 1; to <= 4; ++to) {
            ASSERT_TRUE(GO(from));
            ASSERT_EQ(ShownFields(), kShown[from - 1]);
            ASSERT_TRUE(GO(to));
            EXPECT_EQ(ShownFields(), kShown[to - 1]) << "from " << from << " to " << to;
        }
    }
    // One field asked for on each record, a different one every time.
    ASSERT_TRUE(GoTop());
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(SField(n), kShown[n - 1][static_cast<std::size_t>(n - 1)]);
        ASSERT_TRUE(SKIP(1));
    }
    EXPECT_TRUE(dEOF());
    EXPECT_EQ(ShownFields(), kBlank);
}

TEST_F(FieldDecodingTest, FieldsAfterSkippingRecordsTheFilterLookedAt)
{
    ASSERT_TRUE(USE(path));
    SetFilterCallback([] { return GetFieldNumber(3) < 40; });
    ASSERT_TRUE(GoTop());
    EXPECT_EQ(ShownFields(), kShown[0]);
    ASSERT_TRUE(SKIP(1));
    EXPECT_EQ(RecNo(), 4);
    EXPECT_EQ(ShownFields(), kShown[3]);
    ASSERT_TRUE(SKIP(-1));
    EXPECT_EQ(ShownFields(), kShown[0]);
    ASSERT_TRUE(GoBottom());
    EXPECT_EQ(SField(1), "Dora ");
    ASSERT_TRUE(SKIP(1));
    EXPECT_EQ(ShownFields(), kBlank);
}

// Values asked for or assigned on one record never reach another one, and fields nobody
// asked for keep their stored bytes.
TEST_F(FieldDecodingTest, ReplaceAfterAMoveWritesOnlyWhatWasAssignedOnThatRecord)
{
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    ASSERT_TRUE(GO(1));
    ASSERT_EQ(ShownFields(), kShown[0]);
    SetFieldNumber(3, 5);                         // dropped by the move
    ASSERT_TRUE(GO(2));
    SetFieldText(1, "Ella");
    ASSERT_TRUE(Replace());
    EXPECT_EQ(ShownFields(), (Row{"Ella ", " -987,65", "  42", "31.12.1999", "N"}));
    ASSERT_TRUE(GO(4));
    ASSERT_TRUE(Replace());
    ASSERT_TRUE(GO(1));
    EXPECT_EQ(SField(3), "   3");
    CloseArea();
    EXPECT_EQ(StoredRecord(path, 1), StoredRecords()[0]);
    EXPECT_EQ(StoredRecord(path, 2), " Ella  -987.65  4219991231F");
    EXPECT_EQ(StoredRecord(path, 4), StoredRecords()[3]);
}

TEST_F(FieldDecodingTest, AppendAfterAMoveCopiesEveryFieldOfTheCurrentRecord)
{
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    ASSERT_TRUE(GO(1));
    ASSERT_EQ(ShownFields(), kShown[0]);
    ASSERT_TRUE(GO(3));
    SetFieldText(1, "Emil");
    ASSERT_TRUE(Append());
    EXPECT_EQ(ShownFields(), (Row{"Emil ", "    0,05", "9999", "  .  .    ", "Y"}));
    CloseArea();
    EXPECT_EQ(StoredRecord(path, 5), " Emil     0.059999        T");
}

TEST_F(FieldDecodingTest, FieldsAfterFailedMovesAndAFailedReplace)
{
    ASSERT_TRUE(USE(path));
    ASSERT_TRUE(GoBottom());
    ASSERT_TRUE(SKIP(1));
    EXPECT_FALSE(SKIP(1));
    EXPECT_EQ(ShownFields(), kBlank);
    ASSERT_TRUE(GO(2));
    EXPECT_FALSE(GO(99));
    EXPECT_EQ(ShownFields(), kBlank);

    ASSERT_TRUE(GO(2));
    ASSERT_EQ(ShownFields(), kShown[1]);
    SetFieldText(1, "Xaver");
    SetFieldNumber(2, 0.1);
    EXPECT_EQ(GetFieldNumber(2), 0.1);
    EXPECT_FALSE(Replace());                      // shared, and the record is not locked
    EXPECT_EQ(LastErrorCode(), 1200);
    EXPECT_EQ(ShownFields(), (Row{"Xaver", "    0,10", "  42", "31.12.1999", "N"}));
    ASSERT_TRUE(SKIP(0));
    EXPECT_EQ(ShownFields(), kShown[1]);
}

// A caller that reads the buffer's bytes itself finds every field of the record it is on.
TEST_F(FieldDecodingTest, BufferHeldByTheCallerFollowsEveryMove)
{
    std::array<std::uint8_t, 29> buffer{};        // flag, NAME 1 + 5, AMOUNT 6, COUNT 4, DAY 1 + 10, PAID 1
    ASSERT_TRUE(USE(path, buffer.data(), buffer.size()));
    ASSERT_TRUE(SKIP(1));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&buffer[1]), 6), std::string("\5Bert "));
    EXPECT_NEAR(Real48ToDouble(&buffer[7]), -987.65, 1e-9);
    std::int32_t count = 0;
    std::memcpy(&count, &buffer[13], sizeof count);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&buffer[17]), 11), std::string("\12") + "31.12.1999");
    EXPECT_EQ(buffer[28], 0);
    CloseArea();

    ASSERT_TRUE(USE(path));
    const std::uint8_t* countSlot = FieldAddress(3);
    const std::uint8_t* paidSlot = FieldAddress(5);
    for (const auto& [n, expected, paid] : {std::tuple{2, 42, 0}, std::tuple{3, 9999, 1}, std::tuple{4, -7, 0}}) {
        ASSERT_TRUE(GO(n));
        std::memcpy(&count, countSlot, sizeof count);
        EXPECT_EQ(count, expected) << n;
        EXPECT_EQ(*paidSlot, paid) << n;
    }
}

// Reading every field of a record changes nothing in it; of the fields assigned afterwards
// only those whose value differs from the stored one are rewritten, so a stored form the
// engine would not write itself survives an assignment of the value it already stands for.
TEST_F(FieldDecodingTest, ReplaceAfterReadingEveryFieldRewritesOnlyChangedAssignments)
{
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    ASSERT_TRUE(GO(3));
    ASSERT_EQ(ShownFields(), kShown[2]);
    ASSERT_TRUE(Replace());
    ASSERT_TRUE(GO(4));
    ASSERT_EQ(ShownFields(), kShown[3]);
    SetFieldText(5, "F");
    SetFieldNumber(3, 8);
    ASSERT_TRUE(Replace());
    EXPECT_EQ(ShownFields(), (Row{"Dora ", "12345,67", "   8", "29.02.2024", "N"}));
    CloseArea();
    EXPECT_EQ(StoredRecord(path, 3), StoredRecords()[2]);
    EXPECT_EQ(StoredRecord(path, 4), " Dora 12345.67   820240229?");
}
