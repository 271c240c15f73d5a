#include "tools/result_text.h"

#include <charconv>
#include <cmath>

#include "tools/expression_text.h"
#include "xbase/base/dates.h"

namespace pelumo_db {

std::string ShortestNumberText(double value)
{
    // A zero reached from below (INT(-0.5), -0 * 3) is still zero, not "-0".
    if (value == 0.0)
        return "0";
    // No digits stand for an infinity or a NaN: dBASE shows a number that does not fit as
    // stars across its width, ten for a computed number.
    constexpr std::size_t kComputedNumberWidth = 10;
    if (!std::isfinite(value))
        return std::string(kComputedNumberWidth, '*');
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

namespace {

// The day as DTOS and DTOC of the expression see it: a part of a day (date + 0.5) does not
// count yet, and a day number beyond any stored date (date + 10^400) is the empty date.
long WholeDayNumber(double dayNumber)
{
    constexpr double kBeyondAnyDate = 1e8;
    if (!(dayNumber > 0.0 && dayNumber < kBeyondAnyDate))
        return 0;
    return static_cast<long>(std::floor(dayNumber));
}

// Built by appending: GCC's -O3 warns (-Wrestrict, inside the library) about the same
// text written as "\"" + text + "\"".
std::string Quoted(const std::string& text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

} // namespace

std::string ResultText(const xbase::ExprResult& result)
{
    switch (result.type) {
    case 'N':
        return ShortestNumberText(result.number);
    case 'L':
        return result.logical ? ".T." : ".F.";
    case 'D': {
        const std::string stored = xbase::DayNumberToDtos(WholeDayNumber(result.number));
        return stored.find_first_not_of(' ') == std::string::npos ? std::string() : stored;
    }
    default:
        return Quoted(ExpressionTextToUtf8(result.text));
    }
}

} // namespace pelumo_db
