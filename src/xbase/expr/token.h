#pragma once
// The tokens of the expression language as the lexer hands them to the compiler.

#include <cstddef>
#include <string_view>

#include "xbase/expr/code.h"

namespace xbase {

enum class TokenKind {
    End, Invalid,
    Number, Text, True, False, Field, Function,
    Plus, Minus, Star, Slash, Power,
    Equal, ExactEqual, NotEqual, Less, Greater, LessEqual, GreaterEqual, Dollar,
    Not, And, Or,
    LeftParen, RightParen, Comma
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::size_t end = 0;               // position just after the token in the text
    double number = 0;
    std::string_view text;             // literal contents, without the quotes
    FunctionId function = FunctionId::Abs;
    int area = 0;
    int fieldIndex = 0;                // 0-based
    char fieldType = 'C';              // as stored: C, N, F, L, D, M or anything else
    int fieldLength = 0;
    int fieldDecimals = 0;
};

} // namespace xbase
