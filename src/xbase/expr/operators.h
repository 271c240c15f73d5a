#pragma once
// The operators of the expression language: precedence levels, the type rules that pick
// an operation code for each combination of operand types, and the names used in the
// type error messages.

#include <string_view>

#include "xbase/expr/token.h"

namespace xbase {

struct OperatorRule {
    OpCode op = OpCode::End;
    char resultType = 'N';
};

// 2 (tightest, "^") to 9 (".OR."); 0 for a token that is no two-operand operator.
// The prefix operators form level 1.
int BinaryLevel(TokenKind kind);

// False when the operand types do not fit the operator.
bool ResolveBinary(TokenKind kind, char left, char right, OperatorRule& rule);
bool ResolvePrefix(TokenKind kind, char operand, OperatorRule& rule);

std::string_view OperatorName(TokenKind kind, bool prefix);

} // namespace xbase
