#pragma once
// The account's currency symbol: `waehrung` of the supplier reading, shown beside every
// amount and never used in a computation.

#include <string>

#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

inline constexpr int kCurrencySymbolLength = 3;

// Upper case, blanks around removed, at most three characters (UTF-8).
std::string NormalisedCurrencySymbol(const std::string& text);

// The symbol of the open file; the current record stays.
std::string CurrencySymbolOf(xbase::TTzODbf& table);

} // namespace bookkeeping
