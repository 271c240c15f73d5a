#pragma once
// Calendar arithmetic shared by the date conversions (Gregorian calendar extended backwards).

#include <string>
#include <string_view>

namespace xbase::calendar {

// Day number of 31 December of year 0: 1 January of year 1 is day 1721426.
inline constexpr long kDayBeforeYearOne = 1721425;

bool IsLeapYear(long year);
int DaysInMonth(long year, int month);
bool IsValidYmd(long year, int month, int day);
// Days of the years 1 .. year - 1.
long DaysBeforeYear(long year);
// 1 for 1 January; 0 for an impossible month or day.
int DayOfYear(long year, int month, int day);

// The digits of text as a number; false when text is empty or holds anything else.
bool ParseDigits(std::string_view text, long& value);
// value written with at least width digits, zeros in front.
std::string ZeroPadded(long value, int width);

} // namespace xbase::calendar
