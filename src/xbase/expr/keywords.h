#pragma once
// The keyword table: function names with their accepted abbreviations and the
// logical words.

#include <string_view>

#include "xbase/expr/token.h"

namespace xbase {

struct Keyword {
    TokenKind kind = TokenKind::Invalid;
    FunctionId function = FunctionId::Abs;
};

// An upper-case name in, Invalid when the table does not hold it.
Keyword LookupKeyword(std::string_view name);

} // namespace xbase
