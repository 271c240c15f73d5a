#pragma once
// An expression result as eval prints it: C in double quotes exactly as computed (UTF-8,
// from the code page of expression texts, see expression_text.h),
// N in the shortest text that reads back to the same number, L as .T./.F., D as YYYYMMDD
// (empty for the empty date).

#include <string>

#include "xbase/expr/expr.h"

namespace pelumo_db {

std::string ResultText(const xbase::ExprResult& result);
std::string ShortestNumberText(double value);

} // namespace pelumo_db
