// BerechneAblesungen: the formulas, the running values, the first record, renumbering,
// the names, and what the run does around the table (filter, links, progress, index).

#include "reading_fixture.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bookkeeping/core/recalculation.h"
#include "xbase/base/dates.h"
#include "xbase/component/tz_data_link.h"
#include "xbase/component/vudiv_error.h"

namespace f = bookkeeping::field;
using bookkeeping::BerechneAblesungen;

namespace {

struct Derived {
    int number, zaehlalt, verbrauchm, verbrauchg;
    double betragm, betragg, bezahlt;
};

Derived ReadDerived(xbase::TTzDbf& t)
{
    // Reads the derived fields of the current record in one go; the caller positions the table
    // first.
    return {t.GetLongField(f::kAbleseNr),  t.GetLongField(f::kZaehlAlt),  t.GetLongField(f::kVerbrauchM),
            t.GetLongField(f::kVerbrauchG), t.GetRealField(f::kBetragM), t.GetRealField(f::kBetragG),
            t.GetRealField(f::kBezahlt)};
}

// Counts every data event the table sends to a link, showing how often linked controls are told to
// refresh.
class CountingLink : public xbase::TTzDataLink {
public:
    int events = 0;
    void DataEvent(xbase::TzDataEvent, xbase::TTzField*) override { ++events; }
};

} // namespace

TEST_F(ReadingTableTest, WorkedExampleToTheCent)
{
    auto t = OpenReadings();
    // Over 30 days: 300 units × 0.25 = 75.00, and the base is 120 × 30 / 365 = 9.86. That makes
    // 84.86 net, or 98.44 with 16 % tax. Paid is 50 × 12 × 30 / 365 = 49.32.
    Add(*t, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
    // This reading stores no tariff of its own; its period is charged at the first reading's.
    Add(*t, {"31.01.2001", 1300});
    const auto result = BerechneAblesungen(*t);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.supplierReadingDate, "01.01.2001");
    // The run leaves the table at end of file.
    EXPECT_TRUE(t->dEOF());

    GoToPosition(*t, 2);
    const Derived d = ReadDerived(*t);
    EXPECT_EQ(d.number, 2);
    EXPECT_EQ(d.zaehlalt, 1000);
    EXPECT_EQ(d.verbrauchm, 300);
    EXPECT_EQ(d.verbrauchg, 300);
    EXPECT_EQ(Stored(*t, f::kBetragM), "98,44");
    EXPECT_EQ(Stored(*t, f::kBetragG), "98,44");
    EXPECT_EQ(Stored(*t, f::kBezahlt), "49,32");
    // Paid minus total cost: 49.32 - 98.44.
    EXPECT_NEAR(d.bezahlt - d.betragg, -49.12, 1e-6);
    EXPECT_EQ(t->GetCFieldUtf8(f::kMonat), "Januar");
    EXPECT_EQ(t->GetCFieldUtf8(f::kWTag), "Mittwoch");
}

TEST_F(ReadingTableTest, FirstRecordIsNormalisedAndKeepsItsTariff)
{
    auto t = OpenReadings();
    Add(*t, {"01.03.2001", 500, 0.2, 100, 16, 40, "EUR", 7});
    t->GoTop();
    // Gives the first record leftover values that a start record must not have.
    t->SetLongField(f::kZaehlAlt, 3);
    t->SetRealField(f::kBetragG, 12.5);
    t->SetRealField(f::kBezahlt, 1.0);
    t->Replace();
    EXPECT_FALSE(bookkeeping::IsCleanStartRecord(*t));
    const auto result = BerechneAblesungen(*t);
    EXPECT_TRUE(result.completed);
    t->GoTop();
    // After the run its old count equals its own count and its running values are zero. Price and
    // currency stay as stored.
    EXPECT_TRUE(bookkeeping::IsCleanStartRecord(*t));
    const Derived d = ReadDerived(*t);
    EXPECT_EQ(d.number, 1);
    EXPECT_EQ(d.zaehlalt, 500);
    EXPECT_EQ(d.verbrauchm, 0);
    EXPECT_EQ(d.betragg, 0.0);
    EXPECT_EQ(d.bezahlt, 0.0);
    EXPECT_EQ(Stored(*t, f::kPreisKwh), "0,2000");
    EXPECT_EQ(t->GetCFieldUtf8(f::kWaehrung), "EUR");
}

TEST_F(ReadingTableTest, ANormalisedSingleRecordIsNotWritten)
{
    auto t = OpenReadings();
    Add(*t, {"01.03.2001", 500, 0.2, 100, 16, 40, "EUR", 1});
    t->GoTop();
    // An old count equal to the new count makes this single record a clean start already, so the
    // run has nothing to change.
    t->SetLongField(f::kZaehlAlt, 500);
    t->Replace();
    t->SetActive(false);
    // Taken after closing, so the snapshot holds everything the table had written.
    const auto before = testsupport::ReadBytes(Base() + ".dbf");
    t = OpenReadings();
    int shown = 0, hidden = 0;
    bookkeeping::RecalcProgress progress;
    progress.show = [&](const std::string& text) {
        EXPECT_EQ(text, "Die Daten werden aufbereitet!");
        ++shown;
    };
    progress.hide = [&] { ++hidden; };
    BerechneAblesungen(*t, progress);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    t->SetActive(false);
    // The file is byte for byte the same: the run shows and hides its panel but writes nothing.
    EXPECT_EQ(testsupport::ReadBytes(Base() + ".dbf"), before);
}

TEST_F(ReadingTableTest, PeriodsAreChargedWithThePrecedingTariff)
{
    auto t = OpenReadings();
    // There is no base, tax or instalment here, and each period adds 100 units.
    Add(*t, {"01.01.2001", 0, 0.10, 0, 0, 0});
    Add(*t, {"11.01.2001", 100, 0.50, 0, 0, 0});   // new price stored here
    Add(*t, {"21.01.2001", 200, 0.50, 0, 0, 0});
    BerechneAblesungen(*t);
    GoToPosition(*t, 2);
    // The first period uses 0.10 from 01.01.2001 even though 11.01.2001 stores 0.50. That gives
    // 100 × 0.10 = 10.00, then 100 × 0.50 = 50.00, 60.00 in total.
    EXPECT_EQ(Stored(*t, f::kBetragM), "10,00");
    t->Skip(1);
    EXPECT_EQ(Stored(*t, f::kBetragM), "50,00");
    EXPECT_EQ(Stored(*t, f::kBetragG), "60,00");
}

TEST_F(ReadingTableTest, OddReadingsRecalculateWithoutStopping)
{
    // Same date, a falling count, an empty date: each period as the formulas give it.
    auto t = OpenReadings();
    // A blank date: the run reports it as the supplier reading's date and counts zero days from
    // it.
    Add(*t, {"  .  .    ", 1000, 0.25, 365, 0, 36.5});
    Add(*t, {"01.01.2001", 1100, 0.25, 365, 0, 36.5});
    // The stored number 5 is replaced by the record's position.
    Add(*t, {"01.01.2001", 1200, 0.25, 365, 0, 36.5, "", 5});
    Add(*t, {"11.01.2001", 1150, 0.25, 365, 0, 36.5});
    const auto result = BerechneAblesungen(*t);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.supplierReadingDate, xbase::EmptyDateText());

    GoToPosition(*t, 2);   // from the empty date: 0 days, only consumption
    // 1100 - 1000 = 100 units × 0.25 = 25.00.
    EXPECT_EQ(Stored(*t, f::kBetragM), "25,00");
    EXPECT_EQ(Stored(*t, f::kBezahlt), "0,00");
    t->Skip(1);            // same date: days = 0
    EXPECT_EQ(t->GetLongField(f::kAbleseNr), 3);
    EXPECT_EQ(Stored(*t, f::kBetragM), "25,00");
    EXPECT_EQ(Stored(*t, f::kBezahlt), "0,00");
    t->Skip(1);            // falling count over 10 days
    const Derived d = ReadDerived(*t);
    EXPECT_EQ(d.number, 4);
    EXPECT_EQ(d.verbrauchm, -50);
    EXPECT_EQ(d.verbrauchg, 150);
    // The period is -50 × 0.25 + 365 × 10 / 365 = -2.50, and the total is 25 + 25 - 2.50 = 47.50.
    // Paid is 36.5 × 12 × 10 / 365 = 12.00.
    EXPECT_EQ(Stored(*t, f::kBetragM), "-2,50");
    EXPECT_EQ(Stored(*t, f::kBetragG), "47,50");
    EXPECT_EQ(Stored(*t, f::kBezahlt), "12,00");
    EXPECT_EQ(t->GetCFieldUtf8(f::kMonat), "Januar");
}

TEST_F(ReadingTableTest, SameDateReadingAddedLaterIsRenumberedBeforeTheOlder)
{
    auto t = OpenReadings();
    Add(*t, {"01.01.2001", 100});
    Add(*t, {"01.02.2001", 200});
    Add(*t, {"01.03.2001", 300});
    BerechneAblesungen(*t);
    Add(*t, {"01.02.2001", 150});   // number still empty: comes first on its date
    // A second unnumbered reading on the same date stays after the first, keeping the order of
    // appending.
    Add(*t, {"01.02.2001", 160});
    BerechneAblesungen(*t);
    const std::vector<int> expectedCounts = {100, 150, 160, 200, 300};
    t->GoTop();
    for (int position = 1; position <= 5; ++position) {
        ASSERT_FALSE(t->dEOF()) << position;
        EXPECT_EQ(t->GetLongField(f::kAbleseNr), position);
        EXPECT_EQ(t->GetLongField(f::kZaehlNeu), expectedCounts[position - 1]);
        t->Skip(1);
    }
    EXPECT_TRUE(t->dEOF());
}

TEST_F(ReadingTableTest, TotalCostIsTheSumOfUnroundedPeriodCosts)
{
    auto t = OpenReadings();
    // Each period is one unit at 0.0135, stored rounded to 0,01.
    Add(*t, {"01.01.2001", 0, 0.0135, 0, 0, 0});
    Add(*t, {"01.01.2001", 1, 0.0135, 0, 0, 0});
    Add(*t, {"01.01.2001", 2, 0.0135, 0, 0, 0});
    BerechneAblesungen(*t);
    GoToPosition(*t, 2);
    EXPECT_EQ(Stored(*t, f::kBetragM), "0,01");
    t->Skip(1);
    EXPECT_EQ(Stored(*t, f::kBetragM), "0,01");
    // 0.0135 + 0.0135 = 0.027 rounds to 0,03, not to the 0,02 the stored period amounts add up to.
    EXPECT_EQ(Stored(*t, f::kBetragG), "0,03");
}

TEST_F(ReadingTableTest, DeletedFirstReadingHandsOverTheStart)
{
    auto t = OpenReadings();
    Add(*t, {"01.01.2001", 100});
    Add(*t, {"01.02.2001", 200});
    Add(*t, {"01.03.2001", 350});
    BerechneAblesungen(*t);
    t->GoTop();
    t->RLock();
    t->DeleteRec();
    t->UnLock();
    // Pack removes the deleted record, so 01.02.2001 becomes the first reading.
    t->Pack();
    const auto result = BerechneAblesungen(*t);
    EXPECT_EQ(result.supplierReadingDate, "01.02.2001");
    t->GoTop();
    const Derived first = ReadDerived(*t);
    EXPECT_EQ(first.number, 1);
    // The new first record is normalised: number 1, old count its own 200, and running values
    // zero. The next reading then counts 350 - 200 = 150.
    EXPECT_EQ(first.zaehlalt, 200);
    EXPECT_EQ(first.verbrauchg, 0);
    EXPECT_EQ(first.betragg, 0.0);
    t->Skip(1);
    EXPECT_EQ(t->GetLongField(f::kVerbrauchG), 150);
    EXPECT_EQ(t->GetLongField(f::kAbleseNr), 2);
}

TEST_F(ReadingTableTest, FilterIsLiftedForTheRunAndPutBack)
{
    auto t = OpenReadings();
    Add(*t, {"01.01.2001", 100});
    Add(*t, {"01.02.2001", 200});
    Add(*t, {"01.03.2001", 300});
    // Only the last reading passes this filter.
    t->SetFilterTo("Datum >= CtoD(\"01.03.2001\")");
    BerechneAblesungen(*t);
    EXPECT_TRUE(t->IsFilterOn());
    t->GoTop();
    EXPECT_EQ(t->GetLongField(f::kZaehlNeu), 300);
    EXPECT_EQ(t->GetLongField(f::kAbleseNr), 3);
    // 300 - 100 = 200 shows that the run also used the readings the filter hides.
    EXPECT_EQ(t->GetLongField(f::kVerbrauchG), 200);
    t->Skip(1);
    EXPECT_TRUE(t->dEOF());
}

TEST_F(ReadingTableTest, LinksAreSuspendedAndProgressRuns)
{
    auto t = OpenReadings();
    for (int i = 0; i < 8; ++i)
        Add(*t, {xbase::DayNumberToDateText(xbase::DayNumber(2001, 1, 1) + i * 7), 100 + i});
    CountingLink link;
    link.SetDataSource(t.get());
    std::vector<int> positions;
    int pumps = 0;
    bookkeeping::RecalcProgress progress;
    progress.setPosition = [&](int p) {
        positions.push_back(p);
        // Each position update must arrive while the table's controls are disabled.
        EXPECT_TRUE(t->ControlsDisabled());
    };
    progress.processPendingPaint = [&] { ++pumps; };
    BerechneAblesungen(*t, progress);
    // One position per record, rising from 1 to 88 in steps near 100 / 8; the paint callback runs
    // seven times for the eight records.
    EXPECT_EQ(positions, (std::vector<int>{1, 13, 25, 38, 50, 63, 75, 88}));
    EXPECT_EQ(pumps, 7);
    EXPECT_FALSE(t->ControlsDisabled());
    EXPECT_EQ(link.events, 1);   // one refresh when the links are resumed
}

TEST_F(ReadingTableTest, RunEndedByAnErrorResumesLinksAndHidesPanel)
{
    // A table without the currency field fails at the first period.
    auto t = std::make_unique<xbase::TTzDbf>("Kaputt");
    t->SetDbfFileName(dir.file("kaputt.dbf"));
    auto lines = bookkeeping::ReadingFieldLines();
    lines.erase(lines.begin() + 12);
    t->DbfFields = lines;
    t->SetExclusive(true);
    t->SetActive(true);
    ASSERT_TRUE(t->Active());
    for (int count : {1, 2}) {
        t->ClearRecord();
        t->SetDField(f::kDatum, "01.01.2001");
        t->SetLongField(f::kZaehlNeu, count);
        t->Append();
    }
    // This filter must be back on after the run, even though the run throws.
    t->SetFilterTo("ZaehlNeu > 1");
    int hidden = 0;
    bookkeeping::RecalcProgress progress;
    progress.hide = [&] { ++hidden; };
    // The error reaches the caller, yet the panel has been hidden and the links resumed.
    EXPECT_THROW(BerechneAblesungen(*t, progress), xbase::EVudivError);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(t->ControlsDisabled());
    EXPECT_TRUE(t->IsFilterOn());
}

namespace {

// The table file as a killed program would leave it: the bytes on disk right now.
struct FileOnDisk {
    // Hold the little-endian header values from bytes 4 to 11, and stay zero for a file shorter
    // than 12 bytes.
    std::uint32_t headerCount = 0;
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 0;
    std::string bytes;
};

FileOnDisk ReadFileOnDisk(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    FileOnDisk file;
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (file.bytes.size() < 12)
        return file;
    const auto byte = [&file](std::size_t i) { return static_cast<std::uint8_t>(file.bytes[i]); };
    // byte(7) is widened to 32 bits before the shift, so its top bit does not land in the sign bit
    // of the promoted int.
    file.headerCount = byte(4) | byte(5) << 8 | byte(6) << 16 | static_cast<std::uint32_t>(byte(7)) << 24;
    file.headerLength = static_cast<std::uint16_t>(byte(8) | byte(9) << 8);
    file.recordLength = static_cast<std::uint16_t>(byte(10) | byte(11) << 8);
    return file;
}

} // namespace

TEST_F(ReadingTableTest, AfterTheRunTheFileOnDiskHoldsEveryReadingWhileItStaysOpen)
{
    auto t = OpenReadings();
    Add(*t, {"01.01.2001", 1000});
    Add(*t, {"01.02.2001", 1200});
    Add(*t, {"01.03.2001", 1350});
    bookkeeping::BerechneAblesungen(*t);

    // Still open: nothing has been closed that would write the header.
    ASSERT_TRUE(t->Active());
    // Read through a separate stream while the table stays open, so only what has reached the file
    // counts.
    const FileOnDisk file = ReadFileOnDisk(Base() + ".dbf");
    EXPECT_EQ(file.headerCount, 3u);
    // Records follow the header directly, and exactly one byte more is expected after them.
    const std::size_t end = file.headerLength + 3u * file.recordLength;
    ASSERT_EQ(file.bytes.size(), end + 1);
    EXPECT_EQ(static_cast<std::uint8_t>(file.bytes[end]), 0x1A) << "end-of-file marker";
}
