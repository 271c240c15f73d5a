#pragma once
// Compiles an expression text into postfix code: a shift-reduce parser over the lexer's
// tokens with an explicit symbol stack of 150 entries (deeper nesting is an error, never
// a deep recursion), type checking every reduction.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/expr/lexer.h"
#include "xbase/expr/operators.h"

namespace xbase {

class ExprCompiler {
public:
    ExprCompiler(std::string_view text, CompiledExpr& expr) : text_(text), lexer_(text), expr_(expr) {}

    // False after a reported compile error.
    bool compile();

    static constexpr std::size_t kStackLimit = 150;

private:
    enum class SymbolKind { Bottom, Operand, Binary, Prefix, LeftParen, FunctionName, FunctionParen, Comma };
    struct Symbol {
        SymbolKind kind = SymbolKind::Operand;
        TokenKind op = TokenKind::End;
        FunctionId function = FunctionId::Abs;
        char type = 'N';
    };

    bool atOperandPosition();
    bool atOperatorPosition(bool& finished);
    bool shift(Symbol symbol);
    bool shiftOperand(const CodeCell& cell);
    bool shiftConstant();
    bool shiftField();
    bool openFunction();
    bool reduceOperators(int level);
    bool reducePrefix();
    bool reduceBinary();
    bool failTypes(TokenKind op, bool prefix);
    void reduceOperator(const OperatorRule& rule, int operandCount);
    bool closeParen();
    bool reduceCall(std::size_t nameIndex);
    bool acceptComma();
    bool finishInput();
    void emit(const CodeCell& cell, int popped, int pushed);
    void describeResult();
    bool syntaxError();
    bool fail(std::string_view message);

    SymbolKind kindAt(std::size_t fromTop) const;

    std::string_view text_;
    ExprLexer lexer_;
    CompiledExpr& expr_;
    Token token_;
    std::vector<Symbol> stack_;
    int depth_ = 0;
    int maxDepth_ = 0;
};

} // namespace xbase
