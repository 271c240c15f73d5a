// Day numbers: the Julian-day rule for date texts and the calendar rule for stored dates.

#include "xbase/base/calendar.h"
#include "xbase/base/dates.h"

#include <algorithm>
#include <string>

namespace xbase {

namespace {

constexpr long kFirstGregorianDay = 2299161;  // 15 October 1582
constexpr long kDaysPer400Years = 146097;
constexpr long kDaysPer100Years = 36524;
constexpr long kDaysPer4Years = 1461;
constexpr long kLastStorableYear = 9999;
const std::string kBlankStoredDate(8, ' ');

struct Ymd {
    long year;
    int month;
    int day;
};

// dayIndex 0 is 1 January of year 1.
Ymd YmdFromDayIndex(long dayIndex)
{
    const long cycles400 = dayIndex / kDaysPer400Years;
    long rest = dayIndex % kDaysPer400Years;
    const long centuries = std::min(rest / kDaysPer100Years, 3L);
    rest -= centuries * kDaysPer100Years;
    const long cycles4 = rest / kDaysPer4Years;
    rest %= kDaysPer4Years;
    const long years = std::min(rest / 365, 3L);
    rest -= years * 365;
    Ymd date{cycles400 * 400 + centuries * 100 + cycles4 * 4 + years + 1, 1, 1};
    while (rest >= calendar::DaysInMonth(date.year, date.month)) {
        rest -= calendar::DaysInMonth(date.year, date.month);
        ++date.month;
    }
    date.day = static_cast<int>(rest) + 1;
    return date;
}

} // namespace

long DayNumber(int year, int month, int day)
{
    long y = year;
    long m = month;
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    const long yearTerm = ((y < 0 ? y + 4717 : y + 4716) * 1461) / 4;
    const long j = (m + 1) * 153 / 5 + yearTerm + day - 1524;
    // No 4000-year correction: the stored form (and DTOS, its inverse) knows none, and a
    // date typed in must land on the same day as the same date read from a field.
    const long g = j + 2 - y / 100 + y / 400;
    return g < kFirstGregorianDay ? j : g;
}

long StoredDateToDayNumber(std::string_view yyyymmdd)
{
    long year = 0, month = 0, day = 0;
    if (yyyymmdd.size() < 8 || !calendar::ParseDigits(yyyymmdd.substr(0, 4), year) ||
        !calendar::ParseDigits(yyyymmdd.substr(4, 2), month) ||
        !calendar::ParseDigits(yyyymmdd.substr(6, 2), day) || year < 1)
        return 0;
    const int dayOfYear = calendar::DayOfYear(year, static_cast<int>(month), static_cast<int>(day));
    if (dayOfYear <= 0)
        return 0;
    return dayOfYear + calendar::DaysBeforeYear(year) + calendar::kDayBeforeYearOne;
}

// A date beyond year 9999 has no eight-digit form and is written as the empty date.
std::string DayNumberToDtos(long dayNumber)
{
    if (dayNumber <= calendar::kDayBeforeYearOne)
        return kBlankStoredDate;
    const Ymd date = YmdFromDayIndex(dayNumber - calendar::kDayBeforeYearOne - 1);
    if (date.year > kLastStorableYear)
        return kBlankStoredDate;
    return calendar::ZeroPadded(date.year, 4) + calendar::ZeroPadded(date.month, 2) +
           calendar::ZeroPadded(date.day, 2);
}

} // namespace xbase
