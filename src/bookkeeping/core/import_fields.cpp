/*
 * Reads the date and meter count columns of an imported line into a day number or a count, or
 * gives a German reason. Dates are tried as dot-separated day, month, year and as hyphen-separated
 * year, month, day. Counts lose no-break blanks and a sign, split off decimals and join grouped
 * digits before the eight-digit limit is checked.
 */
#include "bookkeeping/core/import_fields.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "xbase/base/calendar.h"
#include "xbase/base/dates.h"

namespace bookkeeping {

namespace {

using xbase::calendar::ParseDigits;

std::string Quoted(const std::string& text)
{
    return "„" + text + "“";
}

// Always answers at least one part; separators at either end give empty parts, so "1.2." splits
// into "1", "2" and "".
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t pos = text.find(separator); pos != std::string_view::npos; pos = text.find(separator, start)) {
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Year, month and day from the parts in that order, each of the allowed widths.
bool DayOfParts(std::string_view year, std::string_view month, std::string_view day, long& dayNumber)
{
    long y = 0, m = 0, d = 0;
    // Month and day may have one or two characters and the year exactly four, checked before any
    // digits are parsed.
    const bool widths = year.size() == 4 && !month.empty() && month.size() <= 2 && !day.empty() && day.size() <= 2;
    if (!widths || !ParseDigits(year, y) || !ParseDigits(month, m) || !ParseDigits(day, d) ||
        !xbase::calendar::IsValidYmd(y, static_cast<int>(m), static_cast<int>(d)))
        return false;
    dayNumber = xbase::DayNumber(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr std::string_view kNoBreakBlanks[] = {"\xC2\xA0", "\xE2\x80\xAF"};

// A spreadsheet's thousands groups: blanks (also the no-break ones), "." or "," or "'".
std::string WithoutGroupBlanks(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    while (!text.empty()) {
        const auto blank = std::find_if(std::begin(kNoBreakBlanks), std::end(kNoBreakBlanks),
                                        [&](std::string_view b) { return text.starts_with(b); });
        const bool noBreak = blank != std::end(kNoBreakBlanks);
        // Each no-break sequence becomes one plain blank, so later checks only need to know ' '.
        plain += noBreak ? ' ' : text.front();
        text.remove_prefix(noBreak ? blank->size() : 1);
    }
    return plain;
}

bool IsGroupSeparator(char c)
{
    return c == '.' || c == ',' || c == ' ' || c == '\'';
}

// The digits of "12345" or "12.345.678" (one kind of separator between groups of three),
// without leading zeros.
bool ReadGroupedDigits(std::string_view text, std::string& digits)
{
    // The first separator fixes the one kind allowed: "1.234,567" splits on '.' into "1" and
    // "234,567", which then fails the digit check.
    const auto separatorAt = std::find_if(text.begin(), text.end(), IsGroupSeparator);
    const std::vector<std::string_view> groups =
        separatorAt == text.end() ? std::vector<std::string_view>{text} : Split(text, *separatorAt);
    // With several groups the first holds one to three digits, and each later one must hold
    // exactly three.
    if (groups.front().empty() || (groups.size() > 1 && groups.front().size() > 3))
        return false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if ((i > 0 && groups[i].size() != 3) || !std::all_of(groups[i].begin(), groups[i].end(), IsDigit))
            return false;
        digits += groups[i];
    }
    // Keeps at least the last digit, so "000" becomes "0"; the cap at size - 1 also covers
    // find_first_not_of answering npos.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return true;
}

// Splits off decimals: a last "," or "." followed by one or two digits (groups have three).
std::string_view WholePart(std::string_view text, std::string_view& decimals)
{
    const auto at = text.find_last_of(".,");
    // One or two characters after the last mark are decimals, while three or none leave the text
    // whole: "12.345" stays whole, "12345,00" gives "00".
    if (at == std::string_view::npos || text.size() - at - 1 == 0 || text.size() - at - 1 > 2)
        return text;
    decimals = text.substr(at + 1);
    return text.substr(0, at);
}

} // namespace

bool ReadImportDate(const std::string& text, long& day, std::string& reason)
{
    if (text.empty()) {
        reason = "Datum fehlt";
        return false;
    }
    const std::vector<std::string_view> german = Split(text, '.');
    const std::vector<std::string_view> iso = Split(text, '-');
    // The dotted parts arrive day first and are passed reversed, so "1.3.2026" reads as 1 March
    // 2026.
    const bool read = (german.size() == 3 && DayOfParts(german[2], german[1], german[0], day)) ||
                      (iso.size() == 3 && iso[0].size() == 4 && DayOfParts(iso[0], iso[1], iso[2], day));
    if (!read)
        reason = "ungültiges Datum " + Quoted(text) + " (erwartet TT.MM.JJJJ oder JJJJ-MM-TT)";
    return read;
}

bool ReadMeterCount(const std::string& text, std::int32_t& count, std::string& reason)
{
    if (text.empty()) {
        reason = "Zählerstand fehlt";
        return false;
    }
    const std::string plain = WithoutGroupBlanks(text);
    const bool negative = plain.front() == '-';
    std::string_view number = plain;
    if (negative || plain.front() == '+')
        number.remove_prefix(1);
    // Only digits and group marks may follow the sign, the first of them a digit, so "-.5" and
    // "1e5" fail here.
    const bool numeric = !number.empty() && IsDigit(number.front()) &&
                         std::all_of(number.begin(), number.end(), [](char c) { return IsDigit(c) || IsGroupSeparator(c); });
    if (!numeric) {
        reason = "Zählerstand " + Quoted(text) + " ist keine Zahl";
        return false;
    }
    std::string_view decimals;
    const std::string_view whole = WholePart(number, decimals);
    std::string digits;
    // Any nonzero decimal makes the count fractional: "12,50" fails, "12,00" passes.
    if (!ReadGroupedDigits(whole, digits) || decimals.find_first_not_of('0') != std::string_view::npos) {
        reason = "Zählerstand " + Quoted(text) + " ist keine ganze Zahl";
        return false;
    }
    // A sign before zero is accepted: "-0,00" reads as 0.
    if (negative && digits != "0") {
        reason = "Zählerstand " + Quoted(text) + " ist negativ";
        return false;
    }
    long value = 0;
    // Leading zeros are already gone, so "000012345678" has eight digits and passes; nine digits
    // fail before parsing.
    if (digits.size() > 8 || !ParseDigits(digits, value) || value > kLargestMeterCount) {
        reason = "Zählerstand " + Quoted(text) + " hat mehr als acht Stellen";
        return false;
    }
    count = static_cast<std::int32_t>(value);
    return true;
}

} // namespace bookkeeping
