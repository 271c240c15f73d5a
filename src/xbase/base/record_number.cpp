#include "xbase/base/record_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "xbase/base/numbers.h"
#include "xbase/base/real48.h"

namespace xbase {

namespace {

// Beyond this many decimals the scaling of the rounding step would lose the value;
// the fixed-point conversion rounds correctly by itself there.
constexpr int kMaxScaledDecimals = 15;

// Whether the real and every decimal that stands for the same six bytes round alike to the
// field's decimals. Those decimals lie within one step of the 40-bit mantissa (2^-39
// relative), and the rounding works on 15 significant digits (1e-15 relative); a scaled
// value far enough from the half, with few enough digits, rounds the same for all of them.
bool ClearOfRoundingTie(double value, int decimals)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    constexpr double kMaxScaled = 1e12;
    constexpr double kRelativeSpread = 1e-11;
    if (decimals < 0 || decimals > 10)
        return false;
    const double scaled = std::fabs(value) * kPowersOfTen[decimals];
    if (!(scaled < kMaxScaled))
        return false;
    const double fraction = scaled - std::floor(scaled);
    return std::fabs(fraction - 0.5) > scaled * kRelativeSpread + 1e-9;
}

} // namespace

std::string FormatReal48(const std::uint8_t* bytes, int width, int decimals)
{
    const double value = Real48ToDouble(bytes);
    if (ClearOfRoundingTie(value, decimals))
        return FormatRecordNumber(value, width, decimals);
    return FormatRecordNumber(Real48ToDecimal(bytes), width, decimals);
}

std::string FormatRecordNumber(double value, int width, int decimals)
{
    const std::string overflow(static_cast<std::size_t>(std::max(width, 0)), '*');
    if (!std::isfinite(value))
        return overflow;
    double rounded = decimals <= kMaxScaledDecimals ? RoundToDecimals(value, decimals) : value;
    if (rounded == 0.0)
        rounded = 0.0;   // no "-0.00"
    char digits[700];
    const auto result = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, decimals);
    if (result.ec != std::errc{})
        return overflow;
    const std::string text(digits, result.ptr);
    if (static_cast<int>(text.size()) > width)
        return overflow;
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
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
