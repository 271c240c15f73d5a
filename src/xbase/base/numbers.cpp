// Numbers to text and back with the engine's separators, and commercial rounding.
// Every conversion goes through std::to_chars / std::from_chars: the C library's printf and
// strtod follow LC_NUMERIC, which the windowing toolkit switches to the user's locale.

#include "xbase/base/numbers.h"

#include "xbase/base/dates.h"
#include "xbase/base/real48.h"
#include "xbase/base/record_number.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace xbase {

namespace {

// A double holds 15 significant decimal digits reliably; rounding works on those.
constexpr int kSignificantDigits = 15;
constexpr int kMaxDecimals = 100;

std::string RightAligned(std::string text, int width)
{
    if (width > 0 && static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string FixedText(double value, int decimals)
{
    // Digits before the point of the largest double, sign, point and decimals.
    std::string buffer(std::numeric_limits<double>::max_exponent10 + 4 + decimals, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
    return buffer;
}

struct DecimalDigits {
    std::string digits;  // kSignificantDigits digits, the first one not zero
    int exponent;        // value = d.ddd... * 10^exponent
};

DecimalDigits SignificantDigits(double magnitude)
{
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    DecimalDigits decimal{std::string(1, text[0]), 0};
    if (e > 2)
        decimal.digits.append(text.substr(2, e - 2));
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    decimal.exponent);
    return decimal;
}

double FromDecimal(std::int64_t units, int decimals)
{
    const std::string text = std::to_string(units) + "e-" + std::to_string(decimals);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// True when every separator is followed by exactly three digits, as in 1.234.567.
bool GroupsOfThree(std::string_view text, char separator)
{
    for (std::size_t pos = text.find(separator); pos != std::string_view::npos;
         pos = text.find(separator, pos + 1)) {
        std::size_t digits = 0;
        while (pos + 1 + digits < text.size() && std::isdigit(static_cast<unsigned char>(text[pos + 1 + digits])))
            ++digits;
        if (digits != 3)
            return false;
    }
    return true;
}

// The text with "." as its only decimal point and no grouping, blanks or plus sign. Without
// the engine's decimal separator, a "." or "," that does not stand before groups of three
// digits is the decimal point of the other convention (a record's "12.50" in German form).
std::string CanonicalNumberText(std::string_view text)
{
    const char decimal = DecimalSeparator();
    const char thousands = ThousandsSeparator();
    const bool thousandsIsPoint = (thousands == '.' || thousands == ',') &&
                                  text.find(decimal) == std::string_view::npos &&
                                  !GroupsOfThree(text, thousands);
    std::string out;
    for (const char c : text) {
        if (c == decimal)
            out += '.';
        else if (c == thousands)
            out += thousandsIsPoint ? "." : "";
        else if (c != ' ' && c != '+' && c != '$')
            out += c;
    }
    return out;
}

} // namespace

// The value is first rounded half away from zero, so that an amount shows the same cents as
// it is stored with.
std::string NumberToText(double value, int width, int decimals)
{
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (!std::isfinite(value))
        return std::string(static_cast<std::size_t>(std::max(width, 1)), '*');
    std::string text = FixedText(RoundToDecimals(value, decimals), decimals);
    if (decimals > 0 && DecimalSeparator() != '.')
        std::replace(text.begin(), text.end(), '.', DecimalSeparator());
    return RightAligned(std::move(text), width);
}

std::string IntToText(long value, int width)
{
    return RightAligned(std::to_string(value), width);
}

double TextToNumber(std::string_view text)
{
    const std::string digits = CanonicalNumberText(text);
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    return value;
}

namespace {

constexpr int kMaxPlainDigits = 15;
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// Up to this many significant digits, two decimals never share a 6-byte real, and the
// nearest one to a real's value within that many digits is the decimal it was made of.
constexpr int kDigitsAlwaysTold = 11;

// The common record number: an optional "-", at most 15 digits and one ".", nothing else.
struct PlainDecimal {
    std::int64_t digits = 0;
    int decimals = 0;
    bool negative = false;
};

// Adds the run of digits at p to digits and gives where the run ends. Gathered unsigned in a
// local, so that a text too long to be plain wraps harmlessly before it is turned away, and
// no step waits for a store of the one before.
const char* GatherDigits(const char* p, const char* end, std::uint64_t& digits)
{
    std::uint64_t gathered = digits;
    for (; p != end && static_cast<unsigned char>(*p - '0') <= 9; ++p)
        gathered = gathered * 10 + static_cast<unsigned char>(*p - '0');
    digits = gathered;
    return p;
}

bool ParsePlainDecimal(std::string_view text, PlainDecimal& number)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    const char* const whole = p;
    p = GatherDigits(p, end, digits);
    const std::ptrdiff_t wholeCount = p - whole;
    std::ptrdiff_t decimals = 0;
    if (p != end && *p == '.') {
        const char* const fraction = ++p;
        p = GatherDigits(p, end, digits);
        decimals = p - fraction;
    }
    const std::ptrdiff_t count = wholeCount + decimals;
    if (p != end || count == 0 || count > kMaxPlainDigits)
        return false;
    number.digits = static_cast<std::int64_t>(digits);
    number.decimals = static_cast<int>(decimals);
    number.negative = negative;
    return true;
}

// Its digits are exact as a double, and so is the power of ten, so one division gives the
// correctly rounded value, the same that from_chars gives, at a fraction of the cost.
double PlainDecimalValue(const PlainDecimal& number)
{
    const double value = static_cast<double>(number.digits) / kPowersOfTen[number.decimals];
    return number.negative ? -value : value;
}

// The text without leading blanks and plus sign; empty when blank.
std::string_view RecordNumberDigits(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    text.remove_prefix(first);
    if (text.front() == '+')
        text.remove_prefix(1);
    return text;
}

double OtherRecordNumber(std::string_view text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return result.ec == std::errc{} ? value : 0;
}

// Eight characters read as one little-endian word, the first in the lowest byte.
constexpr std::size_t kWordDigits = 8;
constexpr std::uint64_t kEightZeros = 0x3030303030303030;
constexpr std::uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0;

bool AllDigits(std::uint64_t word)
{
    return (word & kHighHalves) == kEightZeros && ((word + 0x0606060606060606) & kHighHalves) == kEightZeros;
}

// The count (1 to 8) digits that end a text of at least eight characters, read at once:
// the characters before them count as zeros, and pairs, fours and eights of digits are
// joined by three multiplications. False when one of them is no digit.
bool ReadDigitWord(const char* end, std::size_t count, std::uint64_t& digits)
{
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t word = 0;
    std::memcpy(&word, end - kWordDigits, kWordDigits);
    const std::uint64_t before = count == kWordDigits ? 0 : (std::uint64_t{1} << (8 * (kWordDigits - count))) - 1;
    word = (word & ~before) | (kEightZeros & before);
    if (!AllDigits(word))
        return false;
    word = (word & 0x0F0F0F0F0F0F0F0F) * (10 * 0x100 + 1) >> 8;
    word = (word & 0x00FF00FF00FF00FF) * (100 * 0x10000 + 1) >> 16;
    digits = (word & 0x0000FFFF0000FFFF) * (10000 * 0x100000000 + 1) >> 32;
    return true;
}

// What we and every other program write into an integer field: blanks, perhaps "-", and up
// to 15 digits that end the field. Read in one pass; any other text gives false and takes
// the general way, which reads these the same.
bool ReadRightAlignedInteger(std::string_view text, std::int64_t& value)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ')
        ++p;
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    const auto count = static_cast<std::size_t>(end - p);
    std::uint64_t digits = 0;
    if (count >= 1 && count <= kWordDigits && text.size() >= kWordDigits) {
        if (!ReadDigitWord(end, count, digits))
            return false;
    } else if (GatherDigits(p, end, digits) != end || count == 0 || count > kMaxPlainDigits) {
        return false;
    }
    value = negative ? -static_cast<std::int64_t>(digits) : static_cast<std::int64_t>(digits);
    return true;
}

std::int32_t ClampedToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

// Any other text of an integer field: a plus sign, a decimal point, blanks after the digits.
// Out of line, so that the usual text needs no stack frame for this one's locals.
[[gnu::noinline]] std::int32_t OtherFieldInteger(std::string_view text)
{
    const std::string_view digits = RecordNumberDigits(text);
    PlainDecimal number;
    if (digits.empty() || !ParsePlainDecimal(digits, number) || number.decimals != 0)
        return ToFieldInteger(RecordTextToNumber(text));
    return ClampedToInt32(number.negative ? -number.digits : number.digits);
}

int DigitCount(std::int64_t digits)
{
    int count = 1;
    while (digits >= 10) {
        digits /= 10;
        ++count;
    }
    return count;
}

} // namespace

double RecordTextToNumber(std::string_view text)
{
    text = RecordNumberDigits(text);
    if (text.empty())
        return 0;
    PlainDecimal number;
    return ParsePlainDecimal(text, number) ? PlainDecimalValue(number) : OtherRecordNumber(text);
}

double RecordTextToReal48(std::string_view text, std::uint8_t* bytes)
{
    text = RecordNumberDigits(text);
    PlainDecimal number;
    if (!text.empty() && !ParsePlainDecimal(text, number)) {
        DoubleToReal48(OtherRecordNumber(text), bytes);
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Trailing zeros say nothing about the value: 12.50 is 12.5, and 1200 has two digits.
    while (number.digits != 0 && number.digits % 10 == 0 && number.decimals > 0) {
        number.digits /= 10;
        --number.decimals;
    }
    std::int64_t significant = number.digits;
    while (significant != 0 && significant % 10 == 0)
        significant /= 10;
    if (number.digits == 0) {
        DoubleToReal48(0, bytes);
        return 0;
    }
    if (number.decimals == 0)
        IntegerToReal48(static_cast<std::uint64_t>(number.digits), number.negative, bytes);
    else
        DoubleToReal48(PlainDecimalValue(number), bytes);
    return DigitCount(significant) <= kDigitsAlwaysTold ? PlainDecimalValue(number)
                                                        : std::numeric_limits<double>::quiet_NaN();
}

std::int32_t RecordTextToFieldInteger(std::string_view text)
{
    std::int64_t value = 0;
    if (!ReadRightAlignedInteger(text, value))
        return OtherFieldInteger(text);
    return ClampedToInt32(value);
}

long RoundHalfAway(double x)
{
    if (std::isnan(x))
        return 0;
    const double rounded = std::round(x);
    if (rounded >= static_cast<double>(std::numeric_limits<long>::max()))
        return std::numeric_limits<long>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<long>::min()))
        return std::numeric_limits<long>::min();
    return static_cast<long>(rounded);
}

// Rounds the value's decimal form, not its binary one: 98.445 is held as 98.44499999...,
// yet a bookkeeper writes 98.45. The value is read as the 15 significant digits a double
// holds reliably, those are rounded half away from zero, and the result is the double
// nearest to the rounded decimal.
double RoundToDecimals(double value, int decimals)
{
    decimals = std::max(decimals, 0);
    if (value == 0)
        return 0.0;
    if (!std::isfinite(value))
        return value;
    const DecimalDigits decimal = SignificantDigits(std::fabs(value));
    const int kept = decimal.exponent + 1 + decimals;
    if (kept >= kSignificantDigits)
        return value;
    if (kept < 0)
        return 0.0;
    std::int64_t units = 0;
    std::from_chars(decimal.digits.data(), decimal.digits.data() + kept, units);
    if (decimal.digits[static_cast<std::size_t>(kept)] >= '5')
        ++units;
    if (units == 0)
        return 0.0;
    const double magnitude = FromDecimal(units, decimals);
    return value < 0 ? -magnitude : magnitude;
}

} // namespace xbase
