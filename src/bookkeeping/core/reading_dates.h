#pragma once
// Dates of readings as day numbers. A text that is no calendar date (an empty mask, the
// 31st of February) has no day number instead of raising an engine error.

#include <optional>
#include <string>

namespace bookkeeping {

// What a recalculation takes from a reading's date, read from the text once.
struct ReadingDay {
    long dayNumber = 0;
    int month = 0;     // 1..12
    int weekday = 0;   // 1 Sunday .. 7 Saturday
};

std::optional<ReadingDay> ReadingDayOf(const std::string& dateText);
std::optional<long> DayNumberOf(const std::string& dateText);

// Days from earlier to later; 0 when either is no date.
long DaysFromTo(const std::string& earlier, const std::string& later);

} // namespace bookkeeping
