#pragma once
// The date filter: a range of reading dates as a dBASE expression over `Datum`, with the
// text that states the range to the user. Either bound may be left open.

#include <cstdint>
#include <optional>
#include <string>

#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

inline constexpr const char* kNoFilterText = "Kein Filter gesetzt";

struct DateFilter {
    std::string expression;
    std::string filterText;
};

// Built from the two date texts exactly as shown; a text that is no valid date leaves its
// bound open. Nothing when neither is a date.
std::optional<DateFilter> BuildDateFilter(const std::string& fromText, const std::string& toText);

// Sets the filter and goes to the first reading in the range. When the range holds no
// reading, the filter is removed again, the table goes back to the record it was on, and
// the answer is false.
bool ApplyDateFilter(xbase::TTzODbf& table, const std::string& expression);

// Removes any filter and goes to the last reading.
void RemoveDateFilter(xbase::TTzODbf& table);

} // namespace bookkeeping
