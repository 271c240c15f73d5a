#include "xbase/base/record_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "xbase/base/numbers.h"

namespace xbase {

namespace {

// Beyond this many decimals the scaling of the rounding step would lose the value;
// the fixed-point conversion rounds correctly by itself there.
constexpr int kMaxScaledDecimals = 15;

} // namespace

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
