// The balance forecast against hand-computed cases and against the recalculation of a
// reading entered with the expected count on the forecast date.

#include "reading_fixture.h"

#include <random>

#include "bookkeeping/core/forecast.h"
#include "bookkeeping/core/recalculation.h"
#include "xbase/base/dates.h"

namespace f = bookkeeping::field;
using bookkeeping::ForecastOf;

namespace {

// Converts date text to the engine's day number, so dates can be compared and subtracted as
// integers.
long Day(const char* dateText)
{
    return xbase::CtoD(dateText);
}

// Fails the test with the stated reason but still returns a default Forecast, so the remaining
// expectations run instead of throwing from value().
bookkeeping::Forecast RequireForecast(const bookkeeping::ForecastOutcome& outcome)
{
    EXPECT_TRUE(outcome.forecast.has_value()) << outcome.reason;
    return outcome.forecast.value_or(bookkeeping::Forecast{});
}

} // namespace

TEST_F(ReadingTableTest, ForecastWithOneTariffToTheEndOfTheBillingYear)
{
    auto t = OpenReadings();
    Add(*t, {"01.04.2025", 1000, 0.30, 120, 19, 125, "EUR"});
    Add(*t, {"01.10.2025", 2830, 0.30, 120, 19, 125});
    // 183 days with 1830 units: 10 a day; 182 days to 01.04.2026 bring 1820 more.
    // Costs (1830 + 1820) * 0.30 + 120 for the whole year = 1215.00 net, 1445.85 with tax;
    // paid 125 * 12 = 1500.00.
    const auto forecast = RequireForecast(ForecastOf(*t));
    // The forecast day is the end of the billing year that began with the supplier reading on
    // 01.04.2025.
    EXPECT_EQ(forecast.day, Day("01.04.2026"));
    EXPECT_EQ(forecast.daysAhead, 182);
    EXPECT_DOUBLE_EQ(forecast.consumptionPerDay, 10.0);
    // 2830 + 182 days × 10 = 4650.
    EXPECT_EQ(forecast.expectedCount, 4650);
    EXPECT_DOUBLE_EQ(forecast.cost, 1445.85);
    EXPECT_DOUBLE_EQ(forecast.paid, 1500.00);
    // Paid minus cost: 1500.00 − 1445.85 = 54.15; a positive balance is worded as a refund.
    EXPECT_DOUBLE_EQ(forecast.balance, 54.15);
    EXPECT_EQ(bookkeeping::ForecastLine(forecast), "voraussichtlich am 01.04.2026: Rückzahlung 54,15 EUR");
}

TEST_F(ReadingTableTest, ForecastChargesTheFuturePeriodWithTheTariffOfTheLastReading)
{
    auto t = OpenReadings();
    Add(*t, {"01.01.2025", 0, 0.20, 0, 0, 100, "EUR"});
    Add(*t, {"02.07.2025", 1820, 0.30, 0, 0, 100});   // the price changes here
    Add(*t, {"01.01.2026", 3650, 0.30, 0, 0, 100});
    // 364.00 at the old price, 549.00 up to the last reading and 1095.00 for the 3650
    // units of the year ahead at the new one; 730 days paid at 1200 a year.
    const auto forecast = RequireForecast(ForecastOf(*t));
    EXPECT_EQ(forecast.day, Day("01.01.2027"));
    // 3650 units over the last 365 days give 10 a day, so 3650 + 3650 = 7300; cost 364 + 549 +
    // 1095 = 2008 and balance 2400 − 2008 = 392.
    EXPECT_EQ(forecast.expectedCount, 7300);
    EXPECT_DOUBLE_EQ(forecast.cost, 2008.00);
    EXPECT_DOUBLE_EQ(forecast.paid, 2400.00);
    EXPECT_DOUBLE_EQ(forecast.balance, 392.00);
}

TEST_F(ReadingTableTest, ForecastAveragesTheLastTwelveMonthsOnly)
{
    auto t = OpenReadings();
    Add(*t, {"01.01.2024", 0, 0.25, 60, 19, 30, "EUR"});
    Add(*t, {"01.01.2025", 100});    // a slow first year is left out
    Add(*t, {"01.07.2025", 2000});
    Add(*t, {"01.01.2026", 3750});
    const auto forecast = RequireForecast(ForecastOf(*t));
    EXPECT_EQ(forecast.day, Day("01.01.2027"));
    // Only 01.01.2025 to 01.01.2026 counts: (3750 − 100) / 365 = 10 a day, giving 3750 + 3650 =
    // 7400.
    EXPECT_DOUBLE_EQ(forecast.consumptionPerDay, 10.0);
    EXPECT_EQ(forecast.expectedCount, 7400);
}

TEST_F(ReadingTableTest, ForecastIsNotChangedByAFilterAndKeepsThePosition)
{
    auto t = OpenReadings();
    Add(*t, {"01.04.2025", 1000, 0.30, 120, 19, 40, "EUR"});
    Add(*t, {"01.10.2025", 2830});
    Add(*t, {"01.12.2025", 3500});
    bookkeeping::BerechneAblesungen(*t);
    const auto unfiltered = RequireForecast(ForecastOf(*t));
    EXPECT_TRUE(t->dEOF());   // where the recalculation left it

    // The filter hides the 01.12.2025 reading; the forecast must still be computed from all three
    // readings.
    t->SetFilterTo("Datum <= CtoD(\"01.10.2025\")");
    GoToPosition(*t, 2);
    const auto recNo = t->RecNo();
    const auto filtered = RequireForecast(ForecastOf(*t));
    EXPECT_EQ(filtered.day, unfiltered.day);
    EXPECT_EQ(filtered.expectedCount, unfiltered.expectedCount);
    EXPECT_DOUBLE_EQ(filtered.balance, unfiltered.balance);
    // An instalment of 40 a month falls short of the cost, so the balance is negative and is
    // worded as an additional payment.
    EXPECT_LT(filtered.balance, 0);
    // rfind with position 0 finds the text only at the very start, so this is a prefix check.
    EXPECT_EQ(bookkeeping::ForecastLine(filtered).rfind("voraussichtlich am 01.04.2026: Nachzahlung ", 0), 0u);
    EXPECT_TRUE(t->IsFilterOn());
    EXPECT_EQ(t->RecNo(), recNo);
    t->Skip(1);
    EXPECT_TRUE(t->dEOF());   // the filter still hides the last reading
}

TEST_F(ReadingTableTest, NoForecastWithoutTwoReadingsAndDaysBetweenThem)
{
    auto t = OpenReadings();
    Add(*t, {"01.04.2025", 1000});
    const auto single = ForecastOf(*t);
    EXPECT_FALSE(single.forecast);
    EXPECT_EQ(single.reason, "Für eine Prognose sind mindestens zwei Ablesungen nötig.");

    // A second reading on the same date gives zero days between the readings.
    Add(*t, {"01.04.2025", 1200});
    const auto sameDay = ForecastOf(*t);
    EXPECT_FALSE(sameDay.forecast);
    EXPECT_EQ(sameDay.reason, "Zwischen den Ablesungen liegt kein Tag.");

    Add(*t, {"01.05.2025", 1500});
    EXPECT_TRUE(ForecastOf(*t).forecast);
    // A forecast date before the last reading gives no forecast; on that very day it projects zero
    // days ahead and keeps the last count.
    EXPECT_FALSE(ForecastOf(*t, Day("30.04.2025")).forecast);
    const auto onTheLastDay = RequireForecast(ForecastOf(*t, Day("01.05.2025")));
    EXPECT_EQ(onTheLastDay.daysAhead, 0);
    EXPECT_EQ(onTheLastDay.expectedCount, 1500);
}

TEST(ComputeForecast, AFarDateKeepsTheExpectedCountWithinACount)
{
    testsupport::PinEngineSettings();
    const long start = Day("01.01.2025");
    // 99999999 units in one day; projected to the year 9999, the expected count below is the last
    // count plus 999999999, not the daily rate times the days.
    const std::vector<bookkeeping::StoredReading> readings = {{start, 0, {0.1, 0, 0, 0}, "EUR"},
                                                              {start + 1, 99999999, {0.1, 0, 0, 0}, ""}};
    const auto forecast = RequireForecast(bookkeeping::ComputeForecast(readings, Day("31.12.9999")));
    EXPECT_EQ(forecast.expectedCount, 99999999 + 999999999);
    EXPECT_GT(forecast.cost, 1e8);
}

TEST(BillingYearEnd, IsTheNextAnniversaryAfterTheLastReading)
{
    testsupport::PinEngineSettings();
    struct Case {
        const char* supplier;
        const char* last;
        const char* end;
    };
    // A supplier date of 29 February falls on 28 February in common years and returns to 29
    // February in 2028.
    const Case cases[] = {
        {"31.03.2026", "15.07.2026", "31.03.2027"},
        {"31.03.2026", "31.03.2027", "31.03.2028"},   // a reading on the anniversary closes that year
        {"31.03.2026", "30.03.2027", "31.03.2027"},
        {"31.03.2026", "31.03.2026", "31.03.2027"},
        {"29.02.2024", "01.06.2024", "28.02.2025"},
        {"29.02.2024", "01.03.2027", "29.02.2028"},
        {"01.01.2020", "02.01.2025", "01.01.2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bookkeeping::BillingYearEnd(Day(c.supplier), Day(c.last)), Day(c.end))
            << c.supplier << " / " << c.last;
}

TEST_F(ReadingTableTest, ForecastEqualsTheBalanceOfTheExpectedReadingOnceEntered)
{
    auto t = OpenReadings();
    // The fixed seed gives the same gaps and consumptions on every run.
    std::mt19937 random(17);
    long day = Day("12.03.2023");
    int count = 31245;
    double price = 0.2412;
    double base = 98.40;
    for (int i = 0; i < 30; ++i) {
        // The price rises at i = 8, 17 and 26 and the base price at i = 10 and 21; tax is 16 for
        // the first 15 readings, and the instalment grows by 4.5 every ten readings through
        // integer division.
        if (i % 9 == 8)
            price += 0.0137;
        if (i % 11 == 10)
            base += 6.0;
        Add(*t, {xbase::DayNumberToDateText(day), count, price, base, i < 15 ? 16 : 19, 42.0 + i / 10 * 4.5,
                 i == 0 ? "EUR" : ""});
        day += 10 + static_cast<long>(random() % 40);
        count += static_cast<int>(random() % 600);
    }
    const auto forecast = RequireForecast(ForecastOf(*t));

    t->GoBottom();
    // A reading on the forecast day with the forecast count and the last reading's tariff;
    // recalculating it must reproduce the forecast's cost and payments exactly.
    const TypedReading expected{xbase::DayNumberToDateText(forecast.day), forecast.expectedCount,
                                t->GetRealField(f::kPreisKwh), t->GetRealField(f::kGrundpreis),
                                t->GetLongField(f::kMWSt), t->GetRealField(f::kAbschlag)};
    Add(*t, expected);
    bookkeeping::BerechneAblesungen(*t);
    t->GoBottom();
    EXPECT_EQ(t->GetDField(f::kDatum), expected.date);
    EXPECT_DOUBLE_EQ(t->GetRealField(f::kBetragG), forecast.cost);
    EXPECT_DOUBLE_EQ(t->GetRealField(f::kBezahlt), forecast.paid);
    EXPECT_NEAR(t->GetRealField(f::kBezahlt) - t->GetRealField(f::kBetragG), forecast.balance, 1e-9);
}
