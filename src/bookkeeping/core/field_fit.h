#pragma once
// Whether a number fits a numeric field of the open table once stored with the field's
// decimals: a value too wide would be stored as asterisks and read back as 0.

#include <string_view>

#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

bool FitsField(xbase::TTzODbf& table, std::string_view fieldName, double value);

} // namespace bookkeeping
