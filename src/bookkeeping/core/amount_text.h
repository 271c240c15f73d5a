#pragma once
// Amounts as the windows show them: two decimals, thousands grouped, with the engine's
// separators ("1.234,56" with German settings).

#include <string>

namespace bookkeeping {

std::string AmountText(double amount);

} // namespace bookkeeping
