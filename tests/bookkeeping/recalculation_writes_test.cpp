// What a recalculation leaves in the file: everything once it returned, even when the
// program is killed at that moment, and a run that could not write is no success.

#include "reading_fixture.h"

#include <filesystem>

#include "bookkeeping/core/recalc_file.h"
#include "bookkeeping/core/recalculation.h"
#include "support/child_process.h"
#include "xbase/base/errors.h"
#include "xbase/base/os_file.h"

namespace f = bookkeeping::field;

namespace {

constexpr int kReadings = 300;

class RecalculationWritesTest : public ReadingTableTest {
protected:
    // Readings as another tool appends them, their derived fields still empty.
    void AddReadings()
    {
        auto t = OpenReadings(false);
        long day = xbase::DayNumber(2003, 2, 1);
        for (int i = 0; i < kReadings; ++i, day += 1 + i % 40)
            Add(*t, {xbase::DayNumberToDateText(day), 1000 + 37 * i + (i * i) % 91, 0.2 + (i / 50) * 0.01});
    }

    std::uint32_t HeaderCount(const std::string& file)
    {
        const auto bytes = testsupport::ReadBytes(file);
        return bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (static_cast<std::uint32_t>(bytes[7]) << 24);
    }
};

} // namespace

TEST_F(RecalculationWritesTest, ARecalculationThatReturnedSurvivesAKillAtOnce)
{
    AddReadings();
    const std::string killed = Base() + ".dbf";
    const std::string reference = dir.file("ref.dbf");
    std::filesystem::copy_file(killed, reference);

    ASSERT_TRUE(testsupport::KilledRightAfter([&] {
        auto t = OpenReadings();
        bookkeeping::BerechneAblesungen(*t);
    }));
    std::string message;
    ASSERT_TRUE(bookkeeping::RecalculateDataFile(reference, message)) << message;

    EXPECT_EQ(HeaderCount(killed), static_cast<std::uint32_t>(kReadings));
    EXPECT_EQ(testsupport::ReadBytes(killed), testsupport::ReadBytes(reference));
    auto t = OpenReadings();
    t->GoBottom();
    EXPECT_EQ(t->GetLongField(f::kAbleseNr), kReadings);
}

// The disk is full from the start or fills up while the rewritten readings are written.
TEST_F(RecalculationWritesTest, ARunWhoseRecordsCannotBeWrittenIsNotCompleted)
{
    for (const std::uint64_t budget : {std::uint64_t{0}, std::uint64_t{5000}}) {
        SCOPED_TRACE(budget);
        std::filesystem::remove(Base() + ".dbf");
        std::filesystem::remove(Base() + ".ndx");
        AddReadings();
        {
            auto t = OpenReadings();
            xbase::ClearLastError();
            xbase::FailWritesAfter(budget);
            const auto result = bookkeeping::BerechneAblesungen(*t);
            xbase::ClearWriteFailure();
            EXPECT_FALSE(result.completed);
            EXPECT_EQ(xbase::LastErrorCode(), 101);
        }
        EXPECT_EQ(HeaderCount(Base() + ".dbf"), static_cast<std::uint32_t>(kReadings));
        std::string message;
        EXPECT_TRUE(bookkeeping::RecalculateDataFile(Base() + ".dbf", message)) << message;
    }
}
