// Tariff changes on real files: where a change date falls and the count it takes, the
// change record created or marked, and the new value carried forward up to a later change.

#include "reading_fixture.h"

#include "bookkeeping/core/change_date.h"
#include "bookkeeping/core/recalculation.h"
#include "bookkeeping/core/tariff_change.h"

namespace f = bookkeeping::field;
using bookkeeping::ChangeDateKind;
using bookkeeping::ChangeMode;

namespace {

// Fixture over the shared reading table. ThreeReadings builds a small recalculated file. Change
// records one tariff change at the count LocateChangeDate proposes, unless a count is passed.
// Column turns one field of every record into a comparable text.
class TariffChangeTest : public ReadingTableTest {
protected:
    // 1 Jan 1000, 11 Jan 1100, 31 Jan 1301: a year's start with a base price of 120.
    std::unique_ptr<xbase::TTzDbf> ThreeReadings()
    {
        auto t = OpenReadings();
        // Only the first reading gets a currency and the later ones leave it empty, which the
        // between-readings test relies on.
        Add(*t, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
        Add(*t, {"11.01.2001", 1100, 0.25, 120, 16, 50});
        Add(*t, {"31.01.2001", 1301, 0.25, 120, 16, 50});
        // Run once here so that each test starts from readings whose derived fields, such as the
        // reading number, are already filled.
        bookkeeping::BerechneAblesungen(*t);
        return t;
    }

    std::int32_t Change(xbase::TTzDbf& t, ChangeMode mode, const std::string& date, double value,
                        std::int32_t count = -1)
    {
        // The supplier reading is always given as 1 Jan 2001, so dates after the last reading are
        // estimated from the days since then.
        const auto place = bookkeeping::LocateChangeDate(t, date, "01.01.2001");
        bookkeeping::TariffChange change;
        change.mode = mode;
        change.dateText = date;
        // A negative count means none was given, and the proposed count for the place is taken
        // instead, e.g. 1201 for 21 Jan.
        change.count = count < 0 ? place.proposedCount : count;
        change.newValue = value;
        change.unitText = "kWh";
        return bookkeeping::RecordTariffChange(t, change, place);
    }

    // The dates, one field and the markers of every reading in date order.
    static std::vector<std::string> Column(xbase::TTzDbf& t, const char* name)
    {
        std::vector<std::string> values;
        // Walks from the top in the table's order and leaves the record pointer past the end, so
        // callers must position it again before reading a single record.
        for (t.GoTop(); !t.dEOF(); t.Skip(1))
            values.push_back(t.GetDField(f::kDatum) + " " + Stored(t, name) + " " +
                             t.GetCFieldUtf8(f::kGeaendert));
        return values;
    }
};

} // namespace

TEST(ChangeCount, InterpolationAndEstimateRoundHalfAwayFromZero)
{
    struct Case {
        long into, period;
        int before, after, expected;
    };
    // Each case is days into the period, period length, count before, count after and expected
    // count. The increment is rounded, not the sum. From 1101 down to 1000, half the period gives
    // -50.5, which becomes -51 and so 1050. Rounding the total 1050.5 would give 1051.
    const Case cases[] = {
        {5, 10, 1000, 1101, 1051},    // 50.5 rounds up
        {5, 10, 1101, 1000, 1050},    // -50.5 rounds away from zero: 1101 - 51
        {1, 3, 0, 100, 33},
        {2, 3, 0, 100, 67},
        {0, 10, 500, 900, 500},
        {10, 10, 500, 900, 900},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bookkeeping::InterpolatedCount(c.into, c.period, c.before, c.after), c.expected)
            << c.into << "/" << c.period;
    // 300 over 30 days = 10 per day; 5 days after the last reading of 1300.
    EXPECT_EQ(bookkeeping::EstimatedCount(300, 30, 5, 1300), 1350);
    // Same formula with a fraction: 301 / 30 * 5 is about 50.17, which rounds down to 50 and is
    // added to 1301.
    EXPECT_EQ(bookkeeping::EstimatedCount(301, 30, 5, 1301), 1351);   // 50.17
    EXPECT_EQ(bookkeeping::EstimatedCount(45, 30, 1, 1000), 1002);    // 1.5 rounds up
    // No days since the supplier reading: no average to go by.
    EXPECT_EQ(bookkeeping::EstimatedCount(0, 0, 5, 1000), 1000);
}

TEST_F(TariffChangeTest, ChangeDateIsPlacedAmongTheReadings)
{
    auto t = ThreeReadings();
    // The pointer is put on the second reading first, so the last check proves that none of the
    // lookups moved it.
    t->GoTop();
    t->Skip(1);
    const auto current = t->RecNo();

    // A date that matches a reading proposes that reading's own count, and the lower bound is that
    // count too.
    auto place = bookkeeping::LocateChangeDate(*t, "11.01.2001", "01.01.2001");
    EXPECT_EQ(place.kind, ChangeDateKind::OnReading);
    EXPECT_EQ(place.proposedCount, 1100);
    EXPECT_EQ(place.lowerBound, 1100);

    // 21 Jan: 10 of 20 days between 1100 and 1301 -> 100.5 -> 101.
    place = bookkeeping::LocateChangeDate(*t, "21.01.2001", "01.01.2001");
    EXPECT_EQ(place.kind, ChangeDateKind::BetweenReadings);
    EXPECT_EQ(place.proposedCount, 1201);
    // The lower bound is the count of the reading before the date, not the interpolated count.
    EXPECT_EQ(place.lowerBound, 1100);

    // 10 Feb: 301 in 30 days since the supplier reading, 10 days after the last -> 100.33.
    place = bookkeeping::LocateChangeDate(*t, "10.02.2001", "01.01.2001");
    EXPECT_EQ(place.kind, ChangeDateKind::AfterLastReading);
    EXPECT_EQ(place.proposedCount, 1401);
    // After the last reading the bound is the last count, 1301, and 1301 plus the rounded 100.33
    // gives 1401.
    EXPECT_EQ(place.lowerBound, 1301);

    EXPECT_EQ(bookkeeping::LocateChangeDate(*t, "31.12.2000", "01.01.2001").kind,
              ChangeDateKind::BeforeSupplierReading);
    // An impossible calendar date and a blank mask text both give NoDate.
    EXPECT_EQ(bookkeeping::LocateChangeDate(*t, "31.02.2001", "01.01.2001").kind, ChangeDateKind::NoDate);
    EXPECT_EQ(bookkeeping::LocateChangeDate(*t, "  .  .    ", "01.01.2001").kind, ChangeDateKind::NoDate);
    EXPECT_EQ(t->RecNo(), current);
}

TEST_F(TariffChangeTest, ChangeOnAnExistingReadingMarksItOnceAndCreatesNothing)
{
    auto t = ThreeReadings();
    Change(*t, ChangeMode::PricePerUnit, "11.01.2001", 0.3);
    // Repeating the same change must not repeat its marker, so the marker stays kWh-GP rather than
    // showing kWh twice.
    Change(*t, ChangeMode::PricePerUnit, "11.01.2001", 0.3);
    Change(*t, ChangeMode::BasePrice, "11.01.2001", 130);
    EXPECT_EQ(t->RecCount(), 3);
    // The new value reaches the 31 Jan reading as well, but only the changed reading carries the
    // marker.
    EXPECT_EQ(Column(*t, f::kPreisKwh),
              (std::vector<std::string>{"01.01.2001 0,2500 ", "11.01.2001 0,3000 kWh-GP", "31.01.2001 0,3000 "}));
    EXPECT_EQ(Column(*t, f::kGrundpreis),
              (std::vector<std::string>{"01.01.2001 120,00 ", "11.01.2001 130,00 kWh-GP", "31.01.2001 130,00 "}));
}

TEST_F(TariffChangeTest, ChangeBetweenReadingsCreatesOneRecordWithTheInterpolatedCount)
{
    auto t = ThreeReadings();
    // No count is given, so the interpolated 1201 is used for the new record.
    Change(*t, ChangeMode::Instalment, "21.01.2001", 65);
    // Recalculated again so that the new record gets its reading number and the amount paid covers
    // the changed instalment.
    bookkeeping::BerechneAblesungen(*t);
    EXPECT_EQ(t->RecCount(), 4);
    EXPECT_EQ(Column(*t, f::kAbschlag),
              (std::vector<std::string>{"01.01.2001 50,00 ", "11.01.2001 50,00 ", "21.01.2001 65,00 Ab",
                                        "31.01.2001 65,00 "}));
    // The new record sits third, between the two January readings it was interpolated from.
    GoToPosition(*t, 3);
    EXPECT_EQ(t->GetLongField(f::kZaehlNeu), 1201);
    EXPECT_EQ(t->GetLongField(f::kAbleseNr), 3);
    EXPECT_EQ(t->GetCFieldUtf8(f::kMonat), "Januar");
    EXPECT_EQ(t->GetCFieldUtf8(f::kWTag), "Sonntag");
    EXPECT_EQ(t->GetCFieldUtf8(f::kWaehrung), "");   // the base reading had none
    // The instalment of 65 is paid from 21 Jan on: 10 days at 50, 10 at 50, 10 at 65.
    GoToPosition(*t, 4);
    // Worked: (1000 + 650) * 12 / 365 = 54.25, with the monthly instalments spread over days.
    EXPECT_NEAR(t->GetRealField(f::kBezahlt), (20 * 50.0 + 10 * 65.0) * 12 / 365, 0.005);
}

TEST_F(TariffChangeTest, ChangeAfterTheLastReadingTakesTheCurrencyOfTheReadingBefore)
{
    auto t = OpenReadings();
    Add(*t, {"01.01.2001", 1000, 0.25, 120, 16, 50, "EUR"});
    bookkeeping::BerechneAblesungen(*t);
    // An explicit count of 1100 is passed, so the new record's count does not depend on an
    // estimate.
    Change(*t, ChangeMode::TaxRate, "01.02.2001", 19, 1100);
    bookkeeping::BerechneAblesungen(*t);
    // A change after the last reading appends a record, which makes two.
    EXPECT_EQ(t->RecCount(), 2);
    GoToPosition(*t, 2);
    EXPECT_EQ(t->GetLongField(f::kMWSt), 19);
    EXPECT_EQ(t->GetLongField(f::kZaehlNeu), 1100);
    // The currency is copied from the reading before, unlike the between-readings record, whose
    // base reading had none.
    EXPECT_EQ(t->GetCFieldUtf8(f::kWaehrung), "EUR");
    EXPECT_EQ(t->GetCFieldUtf8(f::kGeaendert), "MWSt");
    // The period up to the change is still charged at 16 %.
    EXPECT_NEAR(t->GetRealField(f::kBetragM), (100 * 0.25 + 120.0 * 31 / 365) * 1.16, 0.005);
}

TEST_F(TariffChangeTest, EarlierChangeRunsOnlyUpToTheLaterOne)
{
    auto t = ThreeReadings();
    Add(*t, {"28.02.2001", 1500, 0.25, 120, 16, 50});
    Add(*t, {"31.03.2001", 1700, 0.25, 120, 16, 50});
    // Recalculated so that the two added readings have their derived fields before any change is
    // recorded.
    bookkeeping::BerechneAblesungen(*t);
    Change(*t, ChangeMode::PricePerUnit, "28.02.2001", 0.35);
    // The later change is recorded first. The earlier one then carries 0.30 only up to 28 Feb, and
    // 0.35 stays from there on.
    Change(*t, ChangeMode::PricePerUnit, "11.01.2001", 0.30);
    EXPECT_EQ(Column(*t, f::kPreisKwh),
              (std::vector<std::string>{"01.01.2001 0,2500 ", "11.01.2001 0,3000 kWh", "31.01.2001 0,3000 ",
                                        "28.02.2001 0,3500 kWh", "31.03.2001 0,3500 "}));
}

TEST_F(TariffChangeTest, CarryingForwardStopsAtADifferentValueAndIgnoresOtherFields)
{
    auto t = ThreeReadings();
    t->GoTop();
    const auto first = t->RecNo();
    // Only values equal to the last argument are replaced. No reading holds 17, so nothing
    // changes.
    bookkeeping::UebertrageAenderung(*t, first, 14, 20, 17);   // nothing holds 17
    bookkeeping::UebertrageAenderung(*t, first, 8, 1, 0);      // not a tariff field
    EXPECT_EQ(Column(*t, f::kMWSt),
              (std::vector<std::string>{"01.01.2001 16 ", "11.01.2001 16 ", "31.01.2001 16 "}));
    bookkeeping::UebertrageAenderung(*t, first, 14, 20, 16);
    // The starting record itself keeps 16. Only the records after it that hold the old value 16
    // take 20.
    EXPECT_EQ(Column(*t, f::kMWSt),
              (std::vector<std::string>{"01.01.2001 16 ", "11.01.2001 20 ", "31.01.2001 20 "}));
}

TEST_F(TariffChangeTest, SupplierReadingMovedToAnotherMonthRenamesMonthAndWeekday)
{
    auto t = ThreeReadings();
    // The count leaves out the 1 Jan supplier reading: only 11 Jan lies before 15 Jan, and nothing
    // lies before 5 Jan.
    EXPECT_EQ(bookkeeping::ReadingsBefore(*t, "15.01.2001"), 1);
    EXPECT_EQ(bookkeeping::ReadingsBefore(*t, "05.01.2001"), 0);
    // A filter hides the supplier reading, yet it is still rewritten in place, as the unchanged
    // record count of 3 shows.
    t->SetFilterTo("Datum > CtoD(\"01.01.2001\")");
    bookkeeping::CorrectSupplierReading(*t, "15.12.2000", 900);
    t->SetFilterTo("");
    t->GoTop();
    EXPECT_EQ(t->GetDField(f::kDatum), "15.12.2000");
    EXPECT_EQ(t->GetLongField(f::kZaehlNeu), 900);
    EXPECT_EQ(t->GetLongField(f::kZaehlAlt), 900);
    // 15 Dec 2000 was a Friday in December, so the month and weekday texts follow the new date.
    EXPECT_EQ(t->GetCFieldUtf8(f::kMonat), "Dezember");
    EXPECT_EQ(t->GetCFieldUtf8(f::kWTag), "Freitag");
    EXPECT_EQ(t->RecCount(), 3);
}
