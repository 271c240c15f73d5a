/*
 * Number helpers for the evaluator: clamping a double into a long range, reading a number from the
 * start of a text, rounding half away from zero, right-aligned fixed-point formatting, and the
 * division-by-zero report. Each one works in caller buffers or its own stack array.
 */
#include "xbase/expr/values.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "xbase/base/errors.h"

namespace xbase {
namespace {

constexpr double kQuotientForZeroDivisor = 1e250;
constexpr int kMaxRoundingDecimals = 20;

} // namespace

long ClampToLong(double value, long lowest, long highest)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(lowest))
        return lowest;
    if (value >= static_cast<double>(highest))
        return highest;
    // The cast truncates toward zero: 3.9 within [0, 10] gives 3, and -2.5 gives -2.
    return static_cast<long>(value);
}

double ParseNumberPrefix(const char* text, std::size_t length)
{
    std::size_t at = 0;
    while (at < length && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < length && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    const std::size_t start = at;
    bool point = false;
    // Only one point is taken and no exponent is read: "  -12.5kg" gives -12.5, "1.2.3" gives 1.2,
    // and "1E3" gives 1.
    while (at < length && ((text[at] >= '0' && text[at] <= '9') || (text[at] == '.' && !point))) {
        point = point || text[at] == '.';
        ++at;
    }
    double value = 0;
    // If from_chars fails, as for the text ".", value stays 0.
    if (at > start)
        std::from_chars(text + start, text + at, value);
    return negative ? -value : value;
}

double RoundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    if (decimals > kMaxRoundingDecimals)
        decimals = kMaxRoundingDecimals;
    if (decimals < -kMaxRoundingDecimals)
        decimals = -kMaxRoundingDecimals;
    const double factor = std::pow(10.0, decimals);
    const double scaled = value * factor;
    if (std::fabs(scaled) >= 4503599627370496.0)   // 2^52: no fraction left to round
        return value;
    // With 0 decimals, 2.5 gives trunc(3.0) = 3 and -2.5 gives -3. With decimals -2, 1234 scales
    // to 12.34, trunc(12.84) = 12, and the result is 1200. Adding 0.0 turns a -0.0 result, such as
    // from -0.4, into 0.
    return std::trunc(scaled + std::copysign(0.5, scaled)) / factor + 0.0;
}

std::size_t FormatStr(double value, int width, int decimals, char* out)
{
    char digits[512];
    // length starts at the buffer size, so a value that is not formatted counts as wider than any
    // width below 512 and prints as stars.
    std::size_t length = sizeof digits;
    if (std::isfinite(value) && std::fabs(value) < 1e256) {
        const double rounded = RoundHalfAway(value, decimals) + 0.0;
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, rounded,
                                             std::chars_format::fixed, decimals);
        if (ec == std::errc())
            length = static_cast<std::size_t>(end - digits);
    }
    const auto w = static_cast<std::size_t>(width);
    // 3.14159 with width 6 and 2 decimals becomes "3.14", padded to "  3.14". 12345.6 with width 5
    // and 1 decimal becomes "12345.6", which is 7 > 5 characters, so it prints as "*****".
    if (length > w) {
        std::memset(out, '*', w);
        return w;
    }
    std::memset(out, ' ', w - length);
    std::memcpy(out + (w - length), digits, length);
    return w;
}

double DivisionByZero()
{
    ReportError(errc::kDivisionByZero, "Auswertungsfehler: Division durch 0 [Evaluate/Engine]");
    // After the report, a fixed large quotient is returned so the evaluation goes on rather than
    // stopping.
    return kQuotientForZeroDivisor;
}

} // namespace xbase
