#pragma once
// Splits an expression text into tokens. Names are read upper-cased and looked up first
// as fields of the open work areas, then in the keyword table. While reading, the lexer
// adds up the work pool the compiled expression needs for its intermediate texts.

#include <cstddef>
#include <string>
#include <string_view>

#include "xbase/expr/token.h"

namespace xbase {

class ExprLexer {
public:
    explicit ExprLexer(std::string_view text) : text_(text) {}

    Token next();
    std::size_t workPoolSize() const { return workPool_; }

private:
    char peekUpper(std::size_t at) const;
    void skipBlanks();
    Token finish(Token token) const;
    Token finish(TokenKind kind) const;
    Token readNumber();
    Token readText(char quote);
    Token readName();
    Token readOperator();
    std::string readNameChars();
    bool followedByParen() const;
    bool lookUpField(std::string_view alias, std::string_view name, Token& token) const;
    void countFunctionPool(FunctionId id);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t workPool_ = 0;
};

} // namespace xbase
