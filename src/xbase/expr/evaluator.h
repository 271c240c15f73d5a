#pragma once
// Runs the postfix code of a compiled expression against the current records.

#include "xbase/expr/code.h"

namespace xbase {

const ExprResult& RunExpr(CompiledExpr& expr);

} // namespace xbase
