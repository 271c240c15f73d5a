/*
 * Turns expression text into postfix code cells in expr_.code with a shift-reduce parser.
 * compile() reads one token at a time and handles it in operand or operator position, chosen by
 * whether the top of stack_ is an Operand. An operand token emits its cell at once and pushes a
 * typed Operand symbol. Operators, parentheses, function names and commas wait on stack_ until a
 * looser operator, ")", "," or the end reduces them, which emits the operator or call cell after
 * its operands. Each reduction checks types and leaves one Operand of the result type, and emit
 * tracks the value-stack depth that describeResult uses for sizing.
 */
#include "xbase/expr/compiler.h"

#include "xbase/base/dates.h"
#include "xbase/expr/errors.h"
#include "xbase/expr/functions.h"
#include "xbase/expr/operators.h"

namespace xbase {
namespace {

// Passed to reduceOperators as the level, it reduces every pending binary operator whose level is
// at most 9 before a ")", a "," or the end is handled.
constexpr int kLoosestLevel = 9;

// Gives the value type of a field operand: N and F both become 'N', C, L, D and M stay, and any
// other type gives '\0', which shiftField reports as unknown.
char ValueTypeOfField(char fieldType)
{
    switch (fieldType) {
    case 'C': case 'L': case 'D': case 'M': return fieldType;
    case 'N': case 'F': return 'N';
    default: return '\0';
    }
}

} // namespace

bool ExprCompiler::compile()
{
    // Reserving the limit up front means push_back never reallocates, because shift refuses to
    // grow the stack past kStackLimit.
    stack_.reserve(kStackLimit);
    bool expectOperand = true;
    bool finished = false;
    while (!finished) {
        token_ = lexer_.next();
        // finished is set only by End in operator position; an End where an operand is expected
        // goes to syntaxError instead.
        const bool ok = expectOperand ? atOperandPosition() : atOperatorPosition(finished);
        if (!ok)
            return false;
        // An Operand on top means an operator, ")", "," or the end must come next; an empty stack
        // or any other symbol on top means an operand must come next.
        expectOperand = stack_.empty() || stack_.back().kind != SymbolKind::Operand;
    }
    describeResult();
    return true;
}

ExprCompiler::SymbolKind ExprCompiler::kindAt(std::size_t fromTop) const
{
    // Positions below the stack read as Bottom, so callers can look one or two entries down
    // without checking the size first.
    return fromTop < stack_.size() ? stack_[stack_.size() - 1 - fromTop].kind : SymbolKind::Bottom;
}

bool ExprCompiler::atOperandPosition()
{
    switch (token_.kind) {
    case TokenKind::Number:
    case TokenKind::Text:
    case TokenKind::True:
    case TokenKind::False: return shiftConstant();
    case TokenKind::Field: return shiftField();
    case TokenKind::Function: return openFunction();
    case TokenKind::Minus:
    case TokenKind::Plus:
    // Minus, Plus and Not in operand position are prefix operators; their reduction waits until
    // the operand after them is complete.
    case TokenKind::Not: return shift({SymbolKind::Prefix, token_.kind});
    case TokenKind::LeftParen: return shift({SymbolKind::LeftParen});
    case TokenKind::RightParen:
        // A ")" right after "NAME(" is a call without arguments: for "DATE()" the stack is
        // [FunctionName, FunctionParen], so the name sits at index size-2 = 0.
        if (kindAt(0) == SymbolKind::FunctionParen)
            return reduceCall(stack_.size() - 2);
        return syntaxError();
    default: return syntaxError();
    }
}

bool ExprCompiler::atOperatorPosition(bool& finished)
{
    const int level = BinaryLevel(token_.kind);
    // A positive level marks a binary operator; every stacked operator that binds at least as
    // tightly is reduced before the new one is shifted.
    if (level > 0)
        return reduceOperators(level) && shift({SymbolKind::Binary, token_.kind});
    switch (token_.kind) {
    // Reducing everything first leaves a single operand directly above the "(", the comma or the
    // stack bottom, which closeParen, acceptComma and finishInput rely on.
    case TokenKind::RightParen: return reduceOperators(kLoosestLevel) && closeParen();
    case TokenKind::Comma: return reduceOperators(kLoosestLevel) && acceptComma();
    case TokenKind::End:
        finished = true;
        return reduceOperators(kLoosestLevel) && finishInput();
    default: return syntaxError();
    }
}

bool ExprCompiler::shift(Symbol symbol)
{
    // This limit bounds nesting depth: a 151st symbol fails with "Parser_stack_overflow" instead
    // of growing the stack.
    if (stack_.size() >= kStackLimit)
        return fail("Parser_stack_overflow");
    stack_.push_back(symbol);
    return true;
}

bool ExprCompiler::shiftOperand(const CodeCell& cell)
{
    // The Operand symbol keeps only the value type, which later reductions check; the cell itself
    // is emitted at once and pushes one run-time value.
    if (!shift({SymbolKind::Operand, TokenKind::End, FunctionId::Abs, cell.type}))
        return false;
    emit(cell, 0, 1);
    return true;
}

bool ExprCompiler::shiftConstant()
{
    CodeCell cell;
    cell.op = OpCode::PushConst;
    switch (token_.kind) {
    case TokenKind::Number:
        cell.type = 'N';
        cell.number = token_.number;
        break;
    case TokenKind::Text:
        cell.type = 'C';
        // Literal bytes are appended to expr_.literals and the cell keeps their offset and length;
        // for example, literals "AB" then "XYZ" give the second cell offset 2 and length 3.
        cell.textOffset = static_cast<std::uint32_t>(expr_.literals.size());
        cell.textLength = static_cast<std::uint32_t>(token_.text.size());
        expr_.literals += token_.text;
        break;
    default:
        // Only True and False reach this branch, since atOperandPosition calls shiftConstant for
        // just four token kinds.
        cell.type = 'L';
        cell.integer = token_.kind == TokenKind::True ? 1 : 0;
        break;
    }
    return shiftOperand(cell);
}

bool ExprCompiler::shiftField()
{
    CodeCell cell;
    cell.op = OpCode::PushField;
    cell.type = ValueTypeOfField(token_.fieldType);
    if (cell.type == '\0') {
        ReportUnknownType("PushSD");
        return false;
    }
    // The cell stores the area and the field index rather than a pointer, so the evaluator looks
    // the field up again on each run; the length and decimals are narrowed to 8 bits.
    cell.area = static_cast<std::int16_t>(token_.area);
    cell.integer = token_.fieldIndex;
    cell.fieldLength = static_cast<std::uint8_t>(token_.fieldLength);
    cell.fieldDecimals = static_cast<std::uint8_t>(token_.fieldDecimals);
    return shiftOperand(cell);
}

bool ExprCompiler::openFunction()
{
    if (!shift({SymbolKind::FunctionName, TokenKind::Function, token_.function}))
        return false;
    // The token after a function name is read here directly and must be "("; the FunctionParen
    // then sits one below the first argument and two above nothing but the name.
    token_ = lexer_.next();
    if (token_.kind != TokenKind::LeftParen)
        return syntaxError();
    return shift({SymbolKind::FunctionParen});
}

// Every level associates to the left: an operator on the stack that binds at least as
// tightly as the incoming one is reduced first. Prefix operators bind tightest of all.
bool ExprCompiler::reduceOperators(int level)
{
    for (;;) {
        if (kindAt(0) != SymbolKind::Operand)
            return true;
        if (kindAt(1) == SymbolKind::Prefix) {
            if (!reducePrefix())
                return false;
        } else if (kindAt(1) == SymbolKind::Binary && BinaryLevel(stack_[stack_.size() - 2].op) <= level) {
            if (!reduceBinary())
                return false;
        } else {
            return true;
        }
    }
}

bool ExprCompiler::reducePrefix()
{
    // The operand is on top with its Prefix just below; the rule comes from the operator and the
    // operand type alone.
    const char operandType = stack_.back().type;
    const TokenKind op = stack_[stack_.size() - 2].op;
    OperatorRule rule;
    if (!ResolvePrefix(op, operandType, rule))
        return failTypes(op, true);
    reduceOperator(rule, 1);
    return true;
}

bool ExprCompiler::reduceBinary()
{
    const std::size_t n = stack_.size();
    const TokenKind op = stack_[n - 2].op;
    OperatorRule rule;
    // The left operand is three entries from the end and the right operand is on top; both types
    // must fit the operator or the reduction fails.
    if (!ResolveBinary(op, stack_[n - 3].type, stack_[n - 1].type, rule))
        return failTypes(op, false);
    reduceOperator(rule, 2);
    return true;
}

bool ExprCompiler::failTypes(TokenKind op, bool prefix)
{
    // The prefix flag lets OperatorName name a unary operator differently from the binary one
    // written with the same token.
    return fail("PARSER:Unvereinbare Typen in Ausdruck \"" + std::string(OperatorName(op, prefix)) + "\"");
}

// Emits the operator's cell and replaces the operator and its operands on the parse stack
// by one operand of the result type.
void ExprCompiler::reduceOperator(const OperatorRule& rule, int operandCount)
{
    CodeCell cell;
    cell.op = rule.op;
    cell.operandCount = static_cast<std::uint8_t>(operandCount);
    cell.type = rule.resultType;
    emit(cell, operandCount, 1);
    // Dropping operandCount entries removes the operator symbols and all operands but one; that
    // lowest slot is overwritten by the result, so [Operand, Binary, Operand] becomes one Operand.
    stack_.resize(stack_.size() - static_cast<std::size_t>(operandCount));
    stack_.back() = {SymbolKind::Operand, TokenKind::End, FunctionId::Abs, rule.resultType};
}

bool ExprCompiler::closeParen()
{
    // A plain parenthesised operand collapses into the slot the "(" held; its code is already
    // emitted, so parentheses produce no cell.
    if (kindAt(1) == SymbolKind::LeftParen) {
        const Symbol inner = stack_.back();
        stack_.pop_back();
        stack_.back() = inner;
        return true;
    }
    std::size_t at = stack_.size() - 1;   // an operand: operator position
    // Otherwise this walks down over operand and comma pairs to the FunctionParen: for "AT(a,b)"
    // the stack [Name, Paren, a, Comma, b] gives at=4, then 2, then reduceCall(0).
    for (;;) {
        // An operand with fewer than two entries below it cannot be a function argument, so a ")"
        // outside any bracket ends here as a syntax error.
        if (at < 2 || stack_[at].kind != SymbolKind::Operand)
            return syntaxError();
        if (stack_[at - 1].kind == SymbolKind::FunctionParen)
            return reduceCall(at - 2);
        if (stack_[at - 1].kind != SymbolKind::Comma)
            return syntaxError();
        at -= 2;
    }
}

bool ExprCompiler::reduceCall(std::size_t nameIndex)
{
    const FunctionId function = stack_[nameIndex].function;
    std::string types;
    // Arguments sit at every second entry above the FunctionParen, with commas in between; for
    // LEFT(name,3) this gives the type string "CN".
    for (std::size_t i = nameIndex + 2; i < stack_.size(); i += 2)
        types += stack_[i].type;
    const int count = static_cast<int>(types.size());
    if (!AcceptsArgumentCount(function, count))
        return syntaxError();
    const char resultType = FunctionResultType(function, types.data(), count);
    // '\0' means the argument types fit no signature of the function.
    if (resultType == '\0')
        return fail("PARSER:Unvereinbare Typen in Funktion \"" + std::string(FunctionName(function)) + "\"");
    CodeCell cell;
    cell.op = OpCode::Call;
    cell.function = function;
    cell.operandCount = static_cast<std::uint8_t>(count);
    cell.type = resultType;
    emit(cell, count, 1);
    // Keeping nameIndex+1 entries drops the parenthesis, arguments and commas, and the name's slot
    // becomes the call's result operand.
    stack_.resize(nameIndex + 1);
    stack_.back() = {SymbolKind::Operand, TokenKind::End, FunctionId::Abs, resultType};
    return true;
}

bool ExprCompiler::acceptComma()
{
    const SymbolKind below = kindAt(1);
    // A comma is accepted only inside an argument list: the operand just finished must sit
    // directly above the FunctionParen or a Comma, so "(a,b)" is a syntax error.
    if (below != SymbolKind::FunctionParen && below != SymbolKind::Comma)
        return syntaxError();
    return shift({SymbolKind::Comma});
}

bool ExprCompiler::finishInput()
{
    // Exactly one operand may remain; an unclosed "(" or function call leaves extra symbols
    // behind.
    if (stack_.size() != 1)
        return syntaxError();
    CodeCell end;
    end.op = OpCode::End;
    // The End cell bypasses emit, because it neither pops nor pushes a value.
    expr_.code.push_back(end);
    return true;
}

void ExprCompiler::emit(const CodeCell& cell, int popped, int pushed)
{
    expr_.code.push_back(cell);
    // depth_ is the run-time stack height after this cell and maxDepth_ its peak; "1+2" gives
    // depths 1, 2, 1 and a peak of 2.
    depth_ += pushed - popped;
    if (depth_ > maxDepth_)
        maxDepth_ = depth_;
}

void ExprCompiler::describeResult()
{
    const CodeCell& first = expr_.code.front();
    // A lone field compiles to exactly PushField followed by End; the code is never empty here,
    // since a successful parse emits at least one operand.
    const bool loneField = expr_.code.size() == 2 && first.op == OpCode::PushField;
    expr_.resultType = stack_.back().type;
    expr_.resultWidth = 0;
    // The width is 8 for dates and the field length for a lone character field; every other result
    // keeps width 0.
    if (expr_.resultType == 'D')
        expr_.resultWidth = 8;
    else if (loneField && expr_.resultType == 'C')
        expr_.resultWidth = first.fieldLength;
    expr_.resultDecimals = 0;
    if (expr_.resultType == 'N')
        expr_.resultDecimals = loneField ? first.fieldDecimals : DefaultDecimals();
    // The work pool gets one byte more than the lexer's size, and the value stack one entry more
    // than the deepest point the code reaches.
    expr_.workPool.assign(lexer_.workPoolSize() + 1, '\0');
    expr_.stack.resize(static_cast<std::size_t>(maxDepth_) + 1);
}

bool ExprCompiler::syntaxError()
{
    return fail("Syntax error");
}

bool ExprCompiler::fail(std::string_view message)
{
    // token_.end is just past the current token, so the excerpt of the report ends with the token
    // where parsing stopped.
    ReportCompileError(text_, token_.end, message);
    return false;
}

} // namespace xbase
