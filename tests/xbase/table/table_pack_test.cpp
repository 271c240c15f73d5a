// Pack writes the packed table beside the old one and renames it into place: a failure
// at any step leaves the old table byte for byte, the work area ends on the new file with
// its hold, and a new file left behind by an earlier Pack does no harm.

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "support/child_process.h"
#include "table_test_support.h"
#include "xbase/table/deferred_writes.h"

using namespace xbase;

namespace {

constexpr std::size_t kNamedHeader = 32 + 2 * 32 + 1;
constexpr std::size_t kNamedRecord = 1 + 5 + 3;

std::string PackingFile(const std::string& table) { return table + ".packing"; }

struct FullDiskCase {
    const char* where;
    std::uint64_t bytesThatFit;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.where; }

class PackOnAFullDisk : public TableTest, public ::testing::WithParamInterface<FullDiskCase> {
protected:
    void TearDown() override { ClearWriteFailure(); }
};

// "aBcDEfG" keeps four records of the seven.
TEST_P(PackOnAFullDisk, LeavesTheTableAsItWasAndTheAreaOnItsRecord)
{
    const std::string path = WriteNamedTable("aBcDEfG");
    const auto before = testsupport::ReadBytes(path);
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    ASSERT_TRUE(GO(4));
    FailWritesAfter(GetParam().bytesThatFit);
    EXPECT_FALSE(Pack());
    ClearWriteFailure();
    EXPECT_NE(LastErrorCode(), 0);
    EXPECT_EQ(RecCount(), 7);
    EXPECT_EQ(RecNo(), 4);
    EXPECT_EQ(CurrentName(), "D");
    EXPECT_FALSE(FileExists(PackingFile(path)));
    EXPECT_EQ(testsupport::ReadBytes(path), before);
    // The table is still in use: a second Pack with room on the disk completes.
    ASSERT_TRUE(Pack());
    CloseArea();
    const auto packed = testsupport::ReadBytes(path);
    EXPECT_EQ(packed.size(), kNamedHeader + 4 * kNamedRecord + 1);
    EXPECT_EQ(packed[4], 4);
}

INSTANTIATE_TEST_SUITE_P(Steps, PackOnAFullDisk,
    ::testing::Values(FullDiskCase{"before the header", 0},
                      FullDiskCase{"in the second record", kNamedHeader + kNamedRecord + 3},
                      FullDiskCase{"at the count", kNamedHeader + 4 * kNamedRecord},
                      FullDiskCase{"at the end-of-file marker", kNamedHeader + 4 * kNamedRecord + 8}),
    [](const ::testing::TestParamInfo<FullDiskCase>& info) {
        std::string name = info.param.where;
        for (char& c : name)
            if (std::isalnum(static_cast<unsigned char>(c)) == 0)
                c = '_';
        return name;
    });

// A file left beside the table by a Pack that was killed is taken over and gone afterwards;
// opening the table by its bare name never reaches it.
TEST_F(TableTest, PackTakesOverTheFileAKilledPackLeftBehind)
{
    const std::string path = WriteNamedTable("AbCd");
    const std::string leftover = PackingFile(path);
    testsupport::WriteBytes(leftover, std::vector<unsigned char>(10000, 'x'));
    ASSERT_TRUE(USE(dir.file("named") + " EXCLUSIVE"));
    EXPECT_EQ(RecCount(), 4);
    ASSERT_TRUE(Pack());
    EXPECT_FALSE(FileExists(leftover));
    EXPECT_EQ(RecCount(), 2);
    CloseArea();
    const auto bytes = testsupport::ReadBytes(path);
    ASSERT_EQ(bytes.size(), kNamedHeader + 2 * kNamedRecord + 1);
    EXPECT_EQ(bytes[kNamedHeader + 1], 'A');
    EXPECT_EQ(bytes[kNamedHeader + kNamedRecord + 1], 'C');
    EXPECT_EQ(bytes.back(), 0x1A);
}

struct HoldCase {
    const char* openedAs;
    ShareMode otherMode;
    ErrorCode expected;
};

// After a Pack the area works on the packed file and holds it as the table was held
// before: another process meets that hold, and the area reads and writes the new file.
TEST_F(TableTest, PackedTableIsHeldAsBeforeAndStaysUsable)
{
    const HoldCase cases[] = {{" EXCLUSIVE", ShareMode::Shared, 32},
                              {" EXCLUSIVE", ShareMode::Exclusive, 32},
                              {"", ShareMode::Shared, 0},
                              {"", ShareMode::Exclusive, 32}};
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(std::string("opened as '") + c.openedAs + "', other open " +
                     (c.otherMode == ShareMode::Exclusive ? "exclusive" : "shared"));
        const std::string path = WriteNamedTable("aBcD");
        ASSERT_TRUE(USE(path + c.openedAs));
        ASSERT_TRUE(Pack());
        const int code = testsupport::ExitCodeInChildProcess([&] {
            OsFile other;
            return static_cast<int>(other.open(path, c.otherMode));
        });
        EXPECT_EQ(code, c.expected);
        ASSERT_TRUE(GO(2));
        ASSERT_TRUE(RLock());
        SetFieldText(1, "X");
        ASSERT_TRUE(Replace());
        ASSERT_TRUE(Unlock());
        CloseArea();
        const auto bytes = testsupport::ReadBytes(path);
        ASSERT_EQ(bytes.size(), kNamedHeader + 2 * kNamedRecord + 1);
        EXPECT_EQ(bytes[kNamedHeader + 1], 'B');
        EXPECT_EQ(bytes[kNamedHeader + kNamedRecord + 1], 'X');
    }
}

TEST_F(TableTest, PackKeepsTheTableFilesPermissions)
{
    const std::string path = WriteNamedTable("AbC");
    const auto readOnlyForOthers = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read;
    std::filesystem::permissions(path, readOnlyForOthers);
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    ASSERT_TRUE(Pack());
    CloseArea();
    EXPECT_EQ(std::filesystem::status(path).permissions(), readOnlyForOthers);
}

struct FormCase {
    const char* form;
    std::vector<unsigned char> (*image)(const std::vector<testsupport::ImageField>&, const std::vector<std::string>&);
    std::size_t dateAt;
};

// The packed file carries the old header, descriptors and padding included, with the new
// count and today's date; the 521-byte header of the old form keeps its two-byte count.
TEST_F(TableTest, PackKeepsTheHeaderOfEitherTableForm)
{
    const FormCase cases[] = {{"dBASE III", testsupport::DbfImage, 1}, {"old form", testsupport::OldFormImage, 3}};
    const auto record = [](const std::string& name, bool deleted) {
        return testsupport::ImageRecord(NamedFields(), deleted, {name, "  1"});
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.form);
        const std::string path = dir.file("form.dbf");
        testsupport::WriteBytes(path, c.image(NamedFields(), {record("A", true), record("B", false), record("C", true),
                                                              record("D", false)}));
        ASSERT_TRUE(USE(path + " EXCLUSIVE"));
        ASSERT_TRUE(Pack());
        CloseArea();
        auto expected = c.image(NamedFields(), {record("B", false), record("D", false)});
        const auto bytes = testsupport::ReadBytes(path);
        ASSERT_EQ(bytes.size(), expected.size());
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(c.dateAt), 3,
                    expected.begin() + static_cast<std::ptrdiff_t>(c.dateAt));
        EXPECT_EQ(bytes, expected);
    }
}

// A table reached through a symbolic link is packed where it lies; the link stays a link.
TEST_F(TableTest, PackOfALinkedTablePacksTheFileItPointsTo)
{
    const std::string path = WriteNamedTable("AbC", "real.dbf");
    const std::string link = dir.file("link.dbf");
    std::filesystem::create_symlink(path, link);
    ASSERT_TRUE(USE(link + " EXCLUSIVE"));
    ASSERT_TRUE(Pack());
    CloseArea();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(testsupport::ReadBytes(path).size(), kNamedHeader + 2 * kNamedRecord + 1);
    EXPECT_FALSE(std::filesystem::exists(PackingFile(link)));
    EXPECT_FALSE(std::filesystem::exists(PackingFile(path)));
}

// Inside a run of collected writes, an append after Pack whose write fails falls back to
// the packed count, never to the count the table had before it was packed.
TEST_F(TableTest, FailedAppendAfterPackInACollectedRunKeepsThePackedCount)
{
    const std::string path = WriteNamedTable("aBcDeF");
    ASSERT_TRUE(USE(path + " EXCLUSIVE"));
    const auto append = [](const char* name) {
        ClearRecord();
        SetFieldText(1, name);
        ASSERT_TRUE(Append());
    };
    {
        DeferredWrites run;
        append("G");
        ASSERT_TRUE(Pack());
        ASSERT_EQ(RecCount(), 4);
        append("H");
        FailWritesAfter(0);
        EXPECT_FALSE(run.finish());
        ClearWriteFailure();
    }
    EXPECT_EQ(RecCount(), 4);
    CloseArea();
    const auto bytes = testsupport::ReadBytes(path);
    ASSERT_GE(bytes.size(), kNamedHeader + 1);
    const std::size_t count = bytes[4] | bytes[5] << 8;
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(bytes.size(), kNamedHeader + count * kNamedRecord + 1);
}

} // namespace
