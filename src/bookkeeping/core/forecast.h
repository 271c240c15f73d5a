#pragma once
// The expected balance at the end of the billing year: the consumption per day of the
// last twelve months carried forward from the last reading, charged with the tariff in
// force at the last reading, as if a reading with the expected count were entered then.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bookkeeping/core/reading_series.h"
#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

struct Forecast {
    long day = 0;                   // the date the balance is expected for
    long daysAhead = 0;             // days from the last reading to that date
    double consumptionPerDay = 0;   // average of the last twelve months (or all readings)
    std::int32_t expectedCount = 0; // meter count expected on that date, whole units
    double cost = 0;                // costs since the first reading, in cents as stored
    double paid = 0;                // instalments since the first reading, in cents
    double balance = 0;             // paid - cost: below zero a back-payment
    std::string currency;           // the account's currency symbol
};

struct ForecastOutcome {
    std::optional<Forecast> forecast;
    std::string reason;   // German, when there is no forecast
};

// The next anniversary of the supplier reading after the last reading; 29 February
// falls on 28 February in other years.
long BillingYearEnd(long supplierDay, long lastDay);

// readings in date order as ReadAllReadings gives them; without day, the end of the
// billing year. A day before the last reading gives no forecast.
ForecastOutcome ComputeForecast(const std::vector<StoredReading>& readings, std::optional<long> day = {});

// The forecast of the open table's whole file; a filter does not change it.
ForecastOutcome ForecastOf(xbase::TTzODbf& table, std::optional<long> day = {});

// "voraussichtlich am 31.03.2027: Rückzahlung 48,20 EUR", the date in the engine's form.
std::string ForecastLine(const Forecast& forecast);

} // namespace bookkeeping
