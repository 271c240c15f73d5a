#pragma once
// The two columns of an imported line read as a spreadsheet writes them; each reader
// answers the day number or count, or the German reason why the text is none.

#include <cstdint>
#include <string>

namespace bookkeeping {

inline constexpr std::int32_t kLargestMeterCount = 99999999;   // eight digits in the file

// "31.03.2026" (day and month may have one digit) or "2026-03-31".
bool ReadImportDate(const std::string& text, long& day, std::string& reason);

// Whole, not negative, at most eight digits; thousands may be grouped ("12.345",
// "12 345") and zero decimals are allowed ("12345,00").
bool ReadMeterCount(const std::string& text, std::int32_t& count, std::string& reason);

} // namespace bookkeeping
