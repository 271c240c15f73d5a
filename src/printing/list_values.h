#pragma once
// The value forms of the printed list: numbers grouped by the locale's thousands separator,
// and day counts between two date texts of the engine.

#include <QString>

#include <string>

namespace pelumo {

// The value with the locale's thousands separators and the given number of decimals
// (German: 12.345 and 1.234,50).
QString Grouped(double value, int decimals);

// Days from earlier to later; 0 when either date is empty or not a date.
long DaysBetween(const std::string& later, const std::string& earlier);

// Consumption per day over days, where 0 days count as 1.
double PerDay(double consumption, long days);

} // namespace pelumo
