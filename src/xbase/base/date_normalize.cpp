// Reading a date text of the current form: the internal order MM/DD/YYYY and its numbers.

#include "xbase/base/calendar.h"
#include "xbase/base/dates.h"
#include "xbase/base/text.h"

#include <array>
#include <string>

namespace xbase {

namespace {

constexpr std::size_t kMaxDateText = 10;
constexpr std::size_t kMaxPart = 4;

std::string_view CutDateText(std::string_view text)
{
    text = text.substr(0, kMaxDateText);
    return text.substr(0, text.find('\0'));
}

char FindSeparator(std::string_view text)
{
    for (const char candidate : {'/', '-', '.'}) {
        if (text.find(candidate) != std::string_view::npos)
            return candidate;
    }
    return '\0';
}

// The third part keeps whatever follows the second separator.
std::array<std::string, 3> SplitParts(std::string_view text, char separator)
{
    std::array<std::string, 3> parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t end = i + 1 < parts.size() ? text.find(separator) : std::string_view::npos;
        parts[i] = std::string(TrimBlanks(text.substr(0, end)).substr(0, kMaxPart));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return parts;
}

std::string PadTwo(std::string part)
{
    if (part.size() < 2)
        part.insert(0, 2 - part.size(), '0');
    return part;
}

long CenturyOfTwoDigitYear(long yy)
{
    const long base = Epoch() / 100 * 100;
    return yy < Epoch() % 100 ? base + 100 : base;
}

std::string YearWithCentury(const std::string& year)
{
    long yy = 0;
    if (year.size() == 2 && calendar::ParseDigits(year, yy))
        return std::to_string(CenturyOfTwoDigitYear(yy) + yy);
    std::string padded = year;
    if (padded.size() < 4)
        padded.insert(0, 4 - padded.size(), '0');
    return padded;
}

bool ReadNumber(std::string_view normalized, std::size_t pos, std::size_t count, long& value)
{
    return pos + count <= normalized.size() && calendar::ParseDigits(normalized.substr(pos, count), value);
}

} // namespace

std::string NormalizeDate(std::string_view text)
{
    text = CutDateText(text);
    const char separator = FindSeparator(text);
    if (separator == '\0')
        return std::string(text);
    auto parts = SplitParts(text, separator);
    if (parts[0].empty() && parts[1].empty() && parts[2].empty())
        return EmptyDateText(0);
    for (auto& part : parts)
        part = PadTwo(part);
    // Day, month and year stand in the order of the date form.
    std::size_t month = 1, day = 0, year = 2;
    if (DateForm() == 0) {
        month = 0;
        day = 1;
    } else if (DateForm() == 1) {
        year = 0;
        day = 2;
    }
    if (Century())
        parts[year] = YearWithCentury(parts[year]);
    std::string normalized;
    normalized.reserve(parts[month].size() + parts[day].size() + parts[year].size() + 2);
    normalized.append(parts[month]).append(1, '/').append(parts[day]).append(1, '/').append(parts[year]);
    return normalized;
}

namespace {

// The date text every record of a day-first or month-first form with four-digit years
// shows, "dd.mm.yyyy": its parts are already as wide as NormalizeDate makes them, so the
// numbers are read where they stand, without building the normalized text.
bool ReadFullWidthDate(std::string_view text, long& year, long& month, long& day)
{
    text = CutDateText(text);
    if (DateForm() == 1 || text.size() != kMaxDateText || text[2] != text[5] || FindSeparator(text) != text[2])
        return false;
    long first = 0, second = 0;
    if (!calendar::ParseDigits(text.substr(0, 2), first) || !calendar::ParseDigits(text.substr(3, 2), second) ||
        !calendar::ParseDigits(text.substr(6, 4), year))
        return false;
    month = DateForm() == 0 ? first : second;
    day = DateForm() == 0 ? second : first;
    return true;
}

// An eight-character result carries a two-digit year, which the epoch places in its century.
bool ReadNormalizedDate(std::string_view normalized, long& year, long& month, long& day)
{
    if (!ReadNumber(normalized, 0, 2, month) || !ReadNumber(normalized, 3, 2, day))
        return false;
    if (normalized.size() != 8)
        return ReadNumber(normalized, 6, 4, year);
    if (!ReadNumber(normalized, 6, 2, year))
        return false;
    year += CenturyOfTwoDigitYear(year);
    return true;
}

} // namespace

bool DateTextToYmd(std::string_view text, int& year, int& month, int& day)
{
    long m = 0, d = 0, y = 0;
    if (!ReadFullWidthDate(text, y, m, d) && !ReadNormalizedDate(NormalizeDate(text), y, m, d))
        return false;
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    day = static_cast<int>(d);
    return true;
}

bool IsValidDateText(std::string_view text)
{
    int year = 0, month = 0, day = 0;
    return DateTextToYmd(text, year, month, day) && calendar::IsValidYmd(year, month, day);
}

} // namespace xbase
