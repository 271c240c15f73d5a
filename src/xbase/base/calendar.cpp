/*
 * Gregorian calendar arithmetic on plain year, month and day numbers, with two small helpers for
 * reading and writing digit strings; each function is pure and keeps no state.
 */
#include "xbase/base/calendar.h"

namespace xbase::calendar {

namespace {

constexpr int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kDaysOfMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace

bool IsLeapYear(long year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int DaysInMonth(long year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return kDaysOfMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool IsValidYmd(long year, int month, int day)
{
    // A month outside 1..12 makes DaysInMonth return 0, so no day can pass and the month needs no
    // check of its own.
    return year >= 1 && day >= 1 && day <= DaysInMonth(year, month);
}

long DaysBeforeYear(long year)
{
    const long y = year - 1;
    // Counts the leap days of the years before: for 2001, y = 2000 gives 730000 + 500 - 20 + 5 =
    // 730485.
    return y * 365 + y / 4 - y / 100 + y / 400;
}

int DayOfYear(long year, int month, int day)
{
    if (day < 1 || day > DaysInMonth(year, month))
        return 0;
    // The leap day counts only from March on: 1 March 2024 gives 59 + 1 + 1 = 61.
    return kDaysBeforeMonth[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0) + day;
}

bool ParseDigits(std::string_view text, long& value)
{
    // Nine digits keep the value well inside a 32-bit long.
    if (text.empty() || text.size() > 9)
        return false;
    long result = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + (c - '0');
    }
    value = result;
    return true;
}

std::string ZeroPadded(long value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

} // namespace xbase::calendar
