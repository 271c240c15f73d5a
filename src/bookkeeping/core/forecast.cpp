#include "bookkeeping/core/forecast.h"

#include <algorithm>
#include <cmath>

#include "bookkeeping/core/amount_text.h"
#include "xbase/base/calendar.h"
#include "xbase/base/dates.h"
#include "xbase/base/numbers.h"

namespace bookkeeping {

namespace {

constexpr int kCentDecimals = 2;
// Counts have at most eight digits; more than a billion units ahead stay within int32.
constexpr long kLargestCountSpan = 999999999;

long AddYears(long day, int years)
{
    const std::string dtos = xbase::DayNumberToDtos(day);
    long year = 0, month = 0, dayOfMonth = 0;
    xbase::calendar::ParseDigits(std::string_view(dtos).substr(0, 4), year);
    xbase::calendar::ParseDigits(std::string_view(dtos).substr(4, 2), month);
    xbase::calendar::ParseDigits(std::string_view(dtos).substr(6, 2), dayOfMonth);
    year += years;
    const int lastOfMonth = xbase::calendar::DaysInMonth(year, static_cast<int>(month));
    return xbase::DayNumber(static_cast<int>(year), static_cast<int>(month),
                            std::min(static_cast<int>(dayOfMonth), lastOfMonth));
}

long DaysBetween(const StoredReading& later, const StoredReading& earlier)
{
    return later.day > 0 && earlier.day > 0 ? later.day - earlier.day : 0;
}

// The running cost and payments up to the last reading, as the recalculation sums them.
struct RunningTotals {
    double cost = 0;
    double paid = 0;
};

RunningTotals TotalsUpToLast(const std::vector<StoredReading>& readings)
{
    RunningTotals totals;
    for (std::size_t k = 1; k < readings.size(); ++k) {
        const StoredReading& previous = readings[k - 1];
        const long days = DaysBetween(readings[k], previous);
        totals.cost += PeriodCost(previous.tariff, static_cast<double>(readings[k].count) - previous.count, days);
        totals.paid += PeriodPayment(previous.tariff, days);
    }
    return totals;
}

// The reading that opens the averaging span: the latest one at least twelve months before
// the last, so that a whole year of seasons is in it; the first one for a shorter history.
const StoredReading& SpanStart(const std::vector<StoredReading>& readings)
{
    const long yearBefore = AddYears(readings.back().day, -1);
    const StoredReading* start = &readings.front();
    for (const StoredReading& reading : readings) {
        if (reading.day > 0 && reading.day <= yearBefore)
            start = &reading;
    }
    return *start;
}

ForecastOutcome NoForecast(std::string reason)
{
    ForecastOutcome outcome;
    outcome.reason = std::move(reason);
    return outcome;
}

} // namespace

long BillingYearEnd(long supplierDay, long lastDay)
{
    int years = 1;
    long end = AddYears(supplierDay, years);
    while (end <= lastDay)
        end = AddYears(supplierDay, ++years);
    return end;
}

ForecastOutcome ComputeForecast(const std::vector<StoredReading>& readings, std::optional<long> day)
{
    if (readings.size() < 2)
        return NoForecast("Für eine Prognose sind mindestens zwei Ablesungen nötig.");
    const StoredReading& first = readings.front();
    const StoredReading& last = readings.back();
    if (first.day <= 0 || last.day <= 0)
        return NoForecast("Die erste oder die letzte Ablesung hat kein gültiges Datum.");
    const StoredReading& start = SpanStart(readings);
    const long spanDays = DaysBetween(last, start);
    if (spanDays <= 0)
        return NoForecast("Zwischen den Ablesungen liegt kein Tag.");

    Forecast forecast;
    forecast.day = day ? *day : BillingYearEnd(first.day, last.day);
    if (forecast.day < last.day)
        return NoForecast("Das Datum der Prognose liegt vor der letzten Ablesung.");
    forecast.daysAhead = forecast.day - last.day;
    forecast.consumptionPerDay = static_cast<double>(last.count - start.count) / static_cast<double>(spanDays);
    // A date far ahead cannot carry the count beyond what a count field holds.
    const long expectedUse = std::clamp<long>(
        xbase::RoundHalfAway(forecast.consumptionPerDay * static_cast<double>(forecast.daysAhead)),
        -kLargestCountSpan, kLargestCountSpan);
    forecast.expectedCount = static_cast<std::int32_t>(last.count + expectedUse);

    RunningTotals totals = TotalsUpToLast(readings);
    totals.cost += PeriodCost(last.tariff, static_cast<double>(expectedUse), forecast.daysAhead);
    totals.paid += PeriodPayment(last.tariff, forecast.daysAhead);
    // As the file would store them, so that the balance equals the one shown for a reading
    // entered with the expected count on that date.
    forecast.cost = xbase::RoundToDecimals(totals.cost, kCentDecimals);
    forecast.paid = xbase::RoundToDecimals(totals.paid, kCentDecimals);
    forecast.balance = xbase::RoundToDecimals(forecast.paid - forecast.cost, kCentDecimals);
    forecast.currency = first.currency;

    ForecastOutcome outcome;
    outcome.forecast = forecast;
    return outcome;
}

ForecastOutcome ForecastOf(xbase::TTzODbf& table, std::optional<long> day)
{
    return ComputeForecast(ReadAllReadings(table), day);
}

std::string ForecastLine(const Forecast& forecast)
{
    std::string line = "voraussichtlich am " + xbase::DayNumberToDateText(forecast.day) + ": ";
    line += forecast.balance < 0 ? "Nachzahlung " : "Rückzahlung ";
    line += AmountText(std::fabs(forecast.balance));
    if (!forecast.currency.empty())
        line += " " + forecast.currency;
    return line;
}

} // namespace bookkeeping
