#include "xbase/base/record_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "xbase/base/numbers.h"
#include "xbase/base/real48.h"

namespace xbase {

namespace {

// Beyond this many decimals the scaling of the rounding step would lose the value;
// the fixed-point conversion rounds correctly by itself there.
constexpr int kMaxScaledDecimals = 15;

constexpr int kMaxUnitDecimals = 10;
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

// The value in units of the field's last decimal, rounded half away from zero, when it lies
// clearly away from a rounding tie: then the real and every decimal that stands for the same
// six bytes round alike (those lie within one step of the 40-bit mantissa, 2^-39 relative),
// and so does the 15-digit decimal the general rounding works on (1e-15 relative). A scaled
// value far enough from the half, with few enough digits, rounds the same for all of them.
std::optional<std::int64_t> UnitsClearOfTie(double value, int decimals)
{
    constexpr double kMaxScaled = 1e12;
    constexpr double kRelativeSpread = 1e-11;
    if (decimals < 0 || decimals > kMaxUnitDecimals)
        return std::nullopt;
    const double scaled = std::fabs(value) * kPowersOfTen[decimals];
    if (!(scaled < kMaxScaled))
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (!(std::fabs(fraction - 0.5) > scaled * kRelativeSpread + 1e-9))
        return std::nullopt;
    const auto units = static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return value < 0 ? -units : units;
}

std::string Overflow(int width)
{
    return std::string(static_cast<std::size_t>(std::max(width, 0)), '*');
}

std::string RightAligned(std::string_view text, int width)
{
    if (static_cast<int>(text.size()) > width)
        return Overflow(width);
    std::string aligned(static_cast<std::size_t>(width), ' ');
    text.copy(aligned.data() + (aligned.size() - text.size()), text.size());
    return aligned;
}

// Rounds the value's 15-digit decimal, for values at or near a tie and beyond the range of
// whole units.
std::string GeneralRecordText(double value, int width, int decimals)
{
    if (!std::isfinite(value))
        return Overflow(width);
    double rounded = decimals <= kMaxScaledDecimals ? RoundToDecimals(value, decimals) : value;
    if (rounded == 0.0)
        rounded = 0.0;   // no "-0.00"
    char digits[700];
    const auto result = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, decimals);
    if (result.ec != std::errc{})
        return Overflow(width);
    return RightAligned(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)), width);
}

// The text of units / 10^decimals, for units already rounded to the field's decimals:
// written from the last digit backwards, without a double to print.
std::string FormatRoundedUnits(std::int64_t units, int width, int decimals)
{
    char text[40];   // 19 digits, the point and 10 decimals, the sign
    char* first = std::end(text);
    std::uint64_t magnitude = units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    for (int place = 0; place < decimals; ++place, magnitude /= 10)
        *--first = static_cast<char>('0' + magnitude % 10);
    if (decimals > 0)
        *--first = '.';
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (units < 0)
        *--first = '-';
    return RightAligned(std::string_view(first, static_cast<std::size_t>(std::end(text) - first)), width);
}

} // namespace

std::string FormatReal48(const std::uint8_t* bytes, int width, int decimals)
{
    if (const auto units = UnitsClearOfTie(Real48ToDouble(bytes), decimals))
        return FormatRoundedUnits(*units, width, decimals);
    return FormatRecordNumber(Real48ToDecimal(bytes), width, decimals);
}

std::string FormatRecordNumber(double value, int width, int decimals)
{
    if (const auto units = UnitsClearOfTie(value, decimals))
        return FormatRoundedUnits(*units, width, decimals);
    return GeneralRecordText(value, width, decimals);
}

std::int32_t ToFieldInteger(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (value <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= highest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(RoundHalfAway(value));
}

} // namespace xbase
