/*
 * Reads a date text into day number, month and weekday, answering nothing for texts without any
 * digit or that are not a real calendar date. The other two functions derive from ReadingDayOf.
 */
#include "bookkeeping/core/reading_dates.h"

#include <algorithm>

#include "xbase/base/calendar.h"
#include "xbase/base/dates.h"

namespace bookkeeping {

std::optional<ReadingDay> ReadingDayOf(const std::string& dateText)
{
    const bool hasDigit = std::any_of(dateText.begin(), dateText.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
    int year = 0, month = 0, day = 0;
    if (!hasDigit || !xbase::DateTextToYmd(dateText, year, month, day) ||
        !xbase::calendar::IsValidYmd(year, month, day))
        return std::nullopt;
    return ReadingDay{xbase::DayNumber(year, month, day), month, xbase::WeekdayNumber(year, month, day)};
}

std::optional<long> DayNumberOf(const std::string& dateText)
{
    const auto day = ReadingDayOf(dateText);
    return day ? std::optional<long>(day->dayNumber) : std::nullopt;
}

long DaysFromTo(const std::string& earlier, const std::string& later)
{
    const auto from = DayNumberOf(earlier);
    const auto to = DayNumberOf(later);
    // For 1 March to 31 March of one year this gives 30; with the dates reversed, -30.
    return from && to ? *to - *from : 0;
}

} // namespace bookkeeping
