/*
 * Connects one record field with the controls. DisplayText reads the field according to its type
 * and converts character data from the table's code page to UTF-8. SetText converts the other way
 * and writes, and each successful write reports the field to its data source through Changed.
 * Reading and writing select the source's own work area first, which throws while the table is
 * closed.
 */
#include "xbase/component/tz_field.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "xbase/base/codepage.h"
#include "xbase/base/dates.h"
#include "xbase/base/numbers.h"
#include "xbase/base/text.h"
#include "xbase/table/table.h"
#include "xbase/component/tz_data_source.h"

namespace xbase {

namespace {

bool HasNoDigits(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int32_t ToInt32(double value)
{
    // Values beyond the int32 range are clamped, so 3e10 is stored as INT32_MAX.
    const double rounded = static_cast<double>(RoundHalfAway(value));
    return static_cast<std::int32_t>(std::clamp(rounded, static_cast<double>(INT32_MIN),
                                                static_cast<double>(INT32_MAX)));
}

std::string MemoDisplay(double block)
{
    // The field's number tells the memo kind: 0 shows "none", a positive value "MEMO", a negative
    // one "BLOB".
    if (block == 0)
        return "none";
    return block > 0 ? "MEMO" : "BLOB";
}

} // namespace

int TTzField::DisplayWidth() const
{
    if (type_ == 'L')
        return 1;
    if (type_ == 'M')
        return 5;
    return length_;
}

std::string TTzField::DisplayText() const
{
    source_.SelectOwnArea("DisplayText");
    switch (type_) {
    case 'C':
        return std::string(TrimRightBlanks(ToUtf8(GetFieldText(number_), TableCodePage())));
    case 'D':
        return GetFieldText(number_);
    case 'N':
    case 'F':
        return std::string(TrimLeftBlanks(NumberToText(GetFieldNumber(number_), 1, decimals_)));
    case 'L':
        return std::string(1, GetFieldLogical(number_) ? tableSettings().trueChar
                                                       : tableSettings().falseChar);
    case 'M':
        return MemoDisplay(GetFieldNumber(number_));
    default:
        return ToUtf8(SField(number_), TableCodePage());
    }
}

bool TTzField::SetText(std::string_view text, std::string& message)
{
    message.clear();
    if (type_ == 'D')
        return SetDateText(text, message);
    source_.SelectOwnArea("SetText");
    switch (type_) {
    case 'C': {
        std::string stored = FromUtf8(text, TableCodePage());
        // The cut is made after conversion, so length_ counts bytes in the table's code page, not
        // UTF-8 bytes.
        if (stored.size() > static_cast<std::size_t>(length_))
            stored.resize(static_cast<std::size_t>(length_));
        SetFieldText(number_, stored);
        break;
    }
    case 'N':
    case 'F': {
        const double value = TextToNumber(text);
        // For fields without decimals, ToInt32 rounds the value and clamps it to the int32 range.
        SetFieldNumber(number_, decimals_ == 0 ? ToInt32(value) : value);
        break;
    }
    case 'L': {
        const char c = text.empty() ? ' ' : text.front();
        // Only T, t, Y, y or the table's true character mean true; an empty text or any other
        // character stores false.
        SetFieldLogical(number_, c == 'T' || c == 't' || c == 'Y' || c == 'y' ||
                                     c == tableSettings().trueChar);
        break;
    }
    default:
        // Memo and other types take no text: nothing is written and Changed is not called.
        return false;
    }
    Changed();
    return true;
}

bool TTzField::SetDateText(std::string_view text, std::string& message)
{
    std::string date(text.substr(0, 10));
    // Blank digit positions are accepted: the empty date, or a partly typed one whose
    // blanks stand for zeros.
    if (date.size() > 4)
        std::replace(date.begin(), date.end(), ' ', '0');
    // Emptiness is judged on the text as given: a text with no digits at all stores the table's
    // empty date text.
    const bool empty = HasNoDigits(text);
    // Validation runs before the area is selected, so an invalid date returns with its message and
    // leaves the field untouched.
    if (!empty && !IsValidDateText(date)) {
        message = "Ungültiges Datum '" + std::string(text) + "' angegeben (Feld: " + name_ + ")";
        return false;
    }
    source_.SelectOwnArea("SetText");
    SetFieldText(number_, empty ? EmptyDateText() : date);
    Changed();
    return true;
}

void TTzField::Changed()
{
    source_.FieldChanged(this);
}

} // namespace xbase
