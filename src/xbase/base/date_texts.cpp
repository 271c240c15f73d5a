// Date texts of the current form to and from stored dates and day numbers, with the
// checks that report an invalid date.

#include "xbase/base/calendar.h"
#include "xbase/base/codepage.h"
#include "xbase/base/dates.h"
#include "xbase/base/errors.h"

#include <string>

namespace xbase {

namespace {

const std::string kBlankStoredDate(8, ' ');

struct Ymd {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool ValidYmdOfText(std::string_view text, Ymd& date)
{
    return DateTextToYmd(text, date.year, date.month, date.day) &&
           calendar::IsValidYmd(date.year, date.month, date.day);
}

// Appends value with at least width digits, zero-padded on the left.
void AppendZeroPadded(std::string& text, long value, int width)
{
    if (value < 0 || value > 9999) {
        text += calendar::ZeroPadded(value, width);
        return;
    }
    char digits[4];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = static_cast<char>('0' + value % 10);
    text.append(digits, static_cast<std::size_t>(width));
}

// Every record read decodes its dates through here, so it builds the text in place.
std::string FormatDateText(long year, int month, int day)
{
    const bool century = Century();
    const long shownYear = century ? year : year % 100;
    const int yearWidth = century ? 4 : 2;
    const char sep = DateSeparator();
    std::string text;
    text.reserve(10);
    switch (DateForm()) {
    case 0:
        AppendZeroPadded(text, month, 2), text += sep, AppendZeroPadded(text, day, 2), text += sep;
        AppendZeroPadded(text, shownYear, yearWidth);
        break;
    case 1:
        AppendZeroPadded(text, shownYear, yearWidth), text += sep, AppendZeroPadded(text, month, 2), text += sep;
        AppendZeroPadded(text, day, 2);
        break;
    default:
        AppendZeroPadded(text, day, 2), text += sep, AppendZeroPadded(text, month, 2), text += sep;
        AppendZeroPadded(text, shownYear, yearWidth);
        break;
    }
    return text;
}

bool IsBlankDateText(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    return text.find_first_not_of(" /-.") == std::string_view::npos;
}

// Switches four-digit years on and restores the caller's setting on leaving.
class FourDigitYears {
public:
    FourDigitYears() : previous_(Century()) { SetCentury(true); }
    ~FourDigitYears() { SetCentury(previous_); }
    FourDigitYears(const FourDigitYears&) = delete;
    FourDigitYears& operator=(const FourDigitYears&) = delete;

private:
    bool previous_;
};

} // namespace

// Record bytes that are no date (garbage from a foreign program) show as the empty date.
std::string DtosToDateText(std::string_view yyyymmdd)
{
    long year = 0, month = 0, day = 0;
    if (yyyymmdd.size() != 8 || !calendar::ParseDigits(yyyymmdd.substr(0, 4), year) ||
        !calendar::ParseDigits(yyyymmdd.substr(4, 2), month) ||
        !calendar::ParseDigits(yyyymmdd.substr(6, 2), day))
        return EmptyDateText();
    return FormatDateText(year, static_cast<int>(month), static_cast<int>(day));
}

// Only a real calendar date reaches the record; any other text is stored as the empty date,
// which every dBASE reader accepts.
std::string DateTextToDtos(std::string_view dateText)
{
    Ymd date;
    if (IsBlankDateText(dateText) || !ValidYmdOfText(dateText, date))
        return kBlankStoredDate;
    return calendar::ZeroPadded(date.year, 4) + calendar::ZeroPadded(date.month, 2) +
           calendar::ZeroPadded(date.day, 2);
}

std::string DayNumberToDateText(long dayNumber)
{
    return DtosToDateText(DayNumberToDtos(dayNumber));
}

long DateToJulian(std::string_view text)
{
    Ymd date;
    if (!ValidYmdOfText(text, date)) {
        ReportError(errc::kInvalidParameter, "[DateToJulian(" + Cp850ToUtf8(text) + ")]");
        return 0;
    }
    return DayNumber(date.year, date.month, date.day);
}

// A text that is no calendar date gives the empty date rather than a day that rolls over
// into the next month.
long CtoD(std::string_view text)
{
    FourDigitYears fourDigitYears;
    Ymd date;
    if (!ValidYmdOfText(text, date))
        return 0;
    return DayNumber(date.year, date.month, date.day);
}

long DateDiff(std::string_view first, std::string_view second)
{
    Ymd a, b;
    if (!ValidYmdOfText(first, a) || !ValidYmdOfText(second, b)) {
        ReportError(errc::kInvalidParameter,
                    "[DateDiff(" + Cp850ToUtf8(first) + "," + Cp850ToUtf8(second) + ")]");
        return 0;
    }
    ClearLastError();
    return DayNumber(a.year, a.month, a.day) - DayNumber(b.year, b.month, b.day);
}

int WeekdayNumber(std::string_view dateText)
{
    Ymd date;
    if (!ValidYmdOfText(dateText, date))
        return 0;
    return WeekdayNumber(date.year, date.month, date.day);
}

// Zeller's congruence; January and February count as months 13 and 14 of the year before.
int WeekdayNumber(long year, int month, int day)
{
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    const long h = day + 13 * (month + 1) / 5 + year % 100 + year % 100 / 4 + year / 100 / 4 +
                   5 * (year / 100);
    const int weekday = static_cast<int>(h % 7);
    return weekday == 0 ? 7 : weekday;
}

int DayOf(std::string_view dateText)
{
    Ymd date;
    return ValidYmdOfText(dateText, date) ? date.day : 0;
}

int MonthOf(std::string_view dateText)
{
    Ymd date;
    return ValidYmdOfText(dateText, date) ? date.month : 0;
}

int YearOf(std::string_view dateText)
{
    Ymd date;
    return ValidYmdOfText(dateText, date) ? date.year : 0;
}

} // namespace xbase
