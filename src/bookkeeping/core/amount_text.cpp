/*
 * Formats an amount for display: it is rounded once to whole cents, and the sign, the grouped
 * whole part and exactly two decimal digits are then built with integer arithmetic.
 */
#include "bookkeeping/core/amount_text.h"

#include <cmath>
#include <cstdint>

#include "xbase/base/dates.h"
#include "xbase/base/numbers.h"

namespace bookkeeping {

namespace {

std::string GroupedDigits(std::int64_t whole)
{
    std::string digits = std::to_string(whole);
    const char separator = xbase::ThousandsSeparator();
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, separator);
    return digits;
}

} // namespace

std::string AmountText(double amount)
{
    // Example: -1234.5 gives -123450 cents, hence "-", 1234 grouped, the separator and "50"; with
    // German settings that is "-1.234,50". An amount that rounds to 0 cents shows no minus.
    const long cents = xbase::RoundHalfAway(amount * 100.0);
    const long absolute = cents < 0 ? -cents : cents;
    std::string text = cents < 0 ? "-" : "";
    text += GroupedDigits(absolute / 100);
    text += xbase::DecimalSeparator();
    text += static_cast<char>('0' + absolute % 100 / 10);
    text += static_cast<char>('0' + absolute % 10);
    return text;
}

} // namespace bookkeeping
