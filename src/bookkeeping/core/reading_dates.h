#pragma once
// Dates of readings as day numbers. A text that is no calendar date (an empty mask, the
// 31st of February) has no day number instead of raising an engine error.

#include <optional>
#include <string>

namespace bookkeeping {

std::optional<long> DayNumberOf(const std::string& dateText);

// Days from earlier to later; 0 when either is no date.
long DaysFromTo(const std::string& earlier, const std::string& later);

} // namespace bookkeeping
