/*
 * Executes a compiled expression's code cells in order on a value stack of StackValue entries held
 * in the CompiledExpr. Each run starts with an empty work pool. Push cells add constants and field
 * values from an area's current record. Operator and call cells pop their operands and push one
 * result, and End copies the bottom entry into expr.result. Text results built in the scratch
 * buffer are moved into the work pool by place, while release returns the pool space of consumed
 * operands, so the pool stays in step with the stack. The cells do not check operand types; they
 * rely on the compiler's type checks and on its sizing of the stack and the pool.
 */
#include "xbase/expr/evaluator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "xbase/base/dates.h"
#include "xbase/base/errors.h"
#include "xbase/expr/errors.h"
#include "xbase/expr/functions.h"
#include "xbase/expr/values.h"
#include "xbase/table/table.h"

namespace xbase {
namespace {

// Evaluation state of one run: the value stack grows upwards from the compiled
// expression's stack; texts made on the way live in its work pool, released in the order
// the values leave the stack.
class Evaluation {
public:
    // Resetting poolTop to 0 lets each run reuse the whole work pool; texts left from an earlier
    // run are simply overwritten.
    explicit Evaluation(CompiledExpr& expr) : expr_(expr), top_(expr.stack.data()) { expr.poolTop = 0; }

    const ExprResult& run();

private:
    void pushConstant(const CodeCell& cell);
    void pushField(const CodeCell& cell);
    void pushFieldValue(const CodeCell& cell, const FieldInfo& field, const std::uint8_t* bytes);
    void pushEmpty(char type);
    void binary(const CodeCell& cell);
    void prefix(const CodeCell& cell);
    void call(const CodeCell& cell);
    void release(const StackValue* operands, int count);
    void place(StackValue& result);
    void pushNumber(double value);
    void pushLogical(bool value);
    void pushText(std::size_t length);
    const ExprResult& finish();

    CompiledExpr& expr_;
    StackValue* top_;                  // the next free entry
    // One buffer is shared by every function and concatenation; each text result is moved into the
    // pool before the next cell can reuse the buffer.
    char scratch_[kMaxExprText + 1];
};

int CompareTexts(const StackValue& left, const StackValue& right)
{
    const std::size_t common = std::min(left.length, right.length);
    // memcmp is skipped when either text is empty, so an empty text needs no valid pointer; equal
    // leading bytes put the shorter text first, so "AB" < "ABC".
    const int order = common ? std::memcmp(left.text, right.text, common) : 0;
    if (order != 0)
        return order;
    return left.length < right.length ? -1 : (left.length > right.length ? 1 : 0);
}

bool SameText(const StackValue& left, const StackValue& right)
{
    return left.length == right.length && (left.length == 0 || std::memcmp(left.text, right.text, left.length) == 0);
}

// dBASE "=" on texts: the right text stands at the start of the left one.
bool StartsWithText(const StackValue& left, const StackValue& right)
{
    // An empty right text gives false; "ABC" = "AB" is true but "AB" = "ABC" is false.
    return right.length > 0 && left.length >= right.length && std::memcmp(left.text, right.text, right.length) == 0;
}

bool ContainsText(const StackValue& needle, const StackValue& haystack)
{
    // An empty needle is found at position 0 of any haystack, so it gives true; binary passes the
    // left operand as the needle.
    return std::string_view(haystack.text, haystack.length).find(std::string_view(needle.text, needle.length))
        != std::string_view::npos;
}

std::size_t Append(char* out, std::size_t at, const char* text, std::size_t length)
{
    // Copying stops at kMaxExprText in total and the rest is dropped; with at = kMaxExprText-2 and
    // length 5, only 2 bytes are copied.
    const std::size_t part = std::min(length, kMaxExprText - at);
    if (part)
        std::memcpy(out + at, text, part);
    return at + part;
}

char ValueTypeOfField(char fieldType)
{
    // Unlike the compiler's mapping, unknown types pass through unchanged here; pushField checks
    // IsKnownFieldType first.
    return (fieldType == 'N' || fieldType == 'F') ? 'N' : fieldType;
}

bool IsKnownFieldType(char type)
{
    return type == 'C' || type == 'N' || type == 'F' || type == 'L' || type == 'D' || type == 'M';
}

} // namespace

const ExprResult& Evaluation::run()
{
    // The loop ends only at the End cell that the compiler appends; every op code not listed here
    // is handled as a binary operator.
    for (const CodeCell* cell = expr_.code.data();; ++cell) {
        switch (cell->op) {
        case OpCode::End: return finish();
        case OpCode::PushConst: pushConstant(*cell); break;
        case OpCode::PushField: pushField(*cell); break;
        case OpCode::Call: call(*cell); break;
        case OpCode::Negate:
        case OpCode::Plus:
        case OpCode::Not: prefix(*cell); break;
        default: binary(*cell); break;
        }
    }
}

void Evaluation::pushConstant(const CodeCell& cell)
{
    StackValue& value = *top_++;
    value.type = cell.type;
    // All constant fields are copied whatever the type, and only the one matching value.type is
    // read later; text constants point into literals and stay outside the pool.
    value.number = cell.number;
    value.logical = cell.integer;
    value.text = expr_.literals.data() + cell.textOffset;
    value.length = cell.textLength;
    value.poolMark = StackValue::kNotInPool;
}

void Evaluation::pushEmpty(char type)
{
    StackValue& value = *top_++;
    // The value starts from a default StackValue of the compiled type, with its text pointing at
    // scratch_ so the empty value still has a pointer.
    value = StackValue{};
    value.type = type;
    value.text = scratch_;
}

// The area may have been closed or given another table since compiling; a field that no
// longer fits gives an empty value instead of reading outside the record.
void Evaluation::pushField(const CodeCell& cell)
{
    const TableDescriptor& table = Area(cell.area).table;
    const auto index = static_cast<std::size_t>(cell.integer);
    if (!table.isOpen() || index >= table.fields.size()) {
        pushEmpty(cell.type);
        return;
    }
    const FieldInfo& field = table.fields[index];
    if (!IsKnownFieldType(field.type)) {
        // The unknown type is reported, but a value is still pushed so the following cells find
        // the stack height the compiler planned.
        ReportUnknownType("PushWD");
        pushEmpty(cell.type);
        return;
    }
    // A field whose value type no longer matches the compiled one, or that ends beyond the record,
    // gives an empty value of the compiled type, so later cells still see the type they were
    // compiled for.
    if (ValueTypeOfField(field.type) != cell.type || std::size_t{field.offset} + field.length > table.record.size()) {
        pushEmpty(cell.type);
        return;
    }
    pushFieldValue(cell, field, table.record.data() + field.offset);
}

void Evaluation::pushFieldValue(const CodeCell& cell, const FieldInfo& field, const std::uint8_t* bytes)
{
    const char* text = reinterpret_cast<const char*>(bytes);
    StackValue& value = *top_++;
    value.type = cell.type;
    value.poolMark = StackValue::kNotInPool;
    switch (cell.type) {
    // Numbers are parsed from the field bytes and dates turned into day numbers; a logical is true
    // only for T, t, Y or y in its first byte.
    case 'N': value.number = ParseNumberPrefix(text, field.length); break;
    case 'L': value.logical = (text[0] == 'T' || text[0] == 't' || text[0] == 'Y' || text[0] == 'y') ? 1 : 0; break;
    case 'D': value.number = static_cast<double>(StoredDateToDayNumber(std::string_view(text, field.length))); break;
    default:
        // Character and memo values point straight into the record buffer with no copy and occupy
        // no pool space.
        value.text = text;
        value.length = field.length;
        break;
    }
}

// Values leave the stack in the reverse order of their making, so the pool texts of the
// operands are the topmost ones: releasing them lowers the pool top to the lowest one.
void Evaluation::release(const StackValue* operands, int count)
{
    for (int i = 0; i < count; ++i) {
        if (operands[i].type == 'C' && operands[i].poolMark != StackValue::kNotInPool)
            expr_.poolTop = std::min<std::size_t>(expr_.poolTop, operands[i].poolMark);
    }
}

// Moves a text result (in scratch, in a literal, in the record or in the released pool
// space of its operands) to the pool top.
void Evaluation::place(StackValue& result)
{
    if (result.type != 'C')
        return;
    const std::size_t base = expr_.poolTop;
    std::size_t length = result.length;
    // On overflow the error is reported and the text is cut to nothing, so the pool top stays
    // where it is.
    if (base + length > expr_.workPool.size()) {
        ReportError(errc::kWorkPoolOverflow, "Arbeitspool übergelaufen [PARSER/Allocate]");
        length = 0;
    }
    char* at = expr_.workPool.data() + base;
    // memmove is needed because the source may lie in the pool space just released, overlapping
    // the destination; for example, a trimmed pool text moves down to its operand's mark.
    if (length)
        std::memmove(at, result.text, length);
    result.text = at;
    result.length = static_cast<std::uint32_t>(length);
    result.poolMark = static_cast<std::uint32_t>(base);
    expr_.poolTop = base + length;
}

void Evaluation::pushNumber(double value)
{
    StackValue& slot = *top_++;
    slot.type = 'N';
    slot.number = value;
    slot.poolMark = StackValue::kNotInPool;
}

void Evaluation::pushLogical(bool value)
{
    StackValue& slot = *top_++;
    slot.type = 'L';
    slot.logical = value ? 1 : 0;
    slot.poolMark = StackValue::kNotInPool;
}

void Evaluation::pushText(std::size_t length)
{
    StackValue result;
    result.type = 'C';
    result.text = scratch_;
    result.length = static_cast<std::uint32_t>(length);
    place(result);
    *top_++ = result;
}

void Evaluation::prefix(const CodeCell& cell)
{
    // Prefix operators change the top value in place with no pop or push; Plus leaves it as it is,
    // and no text is touched, so the pool needs no change.
    StackValue& operand = top_[-1];
    if (cell.op == OpCode::Negate)
        operand.number = -operand.number;
    else if (cell.op == OpCode::Not)
        operand.logical = operand.logical ? 0 : 1;
}

void Evaluation::binary(const CodeCell& cell)
{
    top_ -= 2;
    // The operands are copied out first, because the pushed result reuses the slot of the left
    // operand; releasing before the push lets a text result take over the operands' pool space.
    const StackValue left = top_[0];
    const StackValue right = top_[1];
    release(top_, 2);
    const double a = left.number;
    const double b = right.number;
    switch (cell.op) {
    case OpCode::AddNumbers:
    case OpCode::AddDays:
    // Dates are day numbers in number, so adding days, subtracting days and the distance between
    // two dates are plain arithmetic.
    case OpCode::AddDaysFirst: pushNumber(a + b); break;
    case OpCode::SubNumbers:
    case OpCode::SubDays:
    case OpCode::DaysBetween: pushNumber(a - b); break;
    case OpCode::Mul: pushNumber(a * b); break;
    case OpCode::Div: pushNumber(b == 0 ? DivisionByZero() : a / b); break;
    case OpCode::Power: pushNumber(std::pow(a, b)); break;
    case OpCode::EqualNumbers: pushLogical(a == b); break;
    case OpCode::NotEqualNumbers: pushLogical(a != b); break;
    case OpCode::LessNumbers: pushLogical(a < b); break;
    case OpCode::GreaterNumbers: pushLogical(a > b); break;
    case OpCode::LessEqualNumbers: pushLogical(a <= b); break;
    case OpCode::GreaterEqualNumbers: pushLogical(a >= b); break;
    case OpCode::EqualLogicals: pushLogical(left.logical == right.logical); break;
    case OpCode::NotEqualLogicals: pushLogical(left.logical != right.logical); break;
    case OpCode::And: pushLogical(left.logical && right.logical); break;
    case OpCode::Or: pushLogical(left.logical || right.logical); break;
    case OpCode::EqualTexts: pushLogical(StartsWithText(left, right)); break;
    case OpCode::ExactEqualTexts: pushLogical(SameText(left, right)); break;
    case OpCode::NotEqualTexts: pushLogical(!SameText(left, right)); break;
    case OpCode::LessTexts: pushLogical(CompareTexts(left, right) < 0); break;
    case OpCode::GreaterTexts: pushLogical(CompareTexts(left, right) > 0); break;
    case OpCode::LessEqualTexts: pushLogical(CompareTexts(left, right) <= 0); break;
    case OpCode::GreaterEqualTexts: pushLogical(CompareTexts(left, right) >= 0); break;
    case OpCode::Contains: pushLogical(ContainsText(left, right)); break;
    case OpCode::Concat:
        pushText(Append(scratch_, Append(scratch_, 0, left.text, left.length), right.text, right.length));
        break;
    case OpCode::ConcatMovingBlanks: {
        // Trailing blanks of the left text move behind the right one: "AB  " and "CD" give "ABCD
        // ", the same length as a plain concatenation up to the limit.
        std::uint32_t kept = left.length;
        while (kept > 0 && left.text[kept - 1] == ' ')
            --kept;
        std::size_t length = Append(scratch_, 0, left.text, kept);
        length = Append(scratch_, length, right.text, right.length);
        length = Append(scratch_, length, left.text + kept, left.length - kept);
        pushText(length);
        break;
    }
    default: break;
    }
}

void Evaluation::call(const CodeCell& cell)
{
    const int count = cell.operandCount;
    top_ -= count;
    // The arguments stay in their slots while CallFunction reads them even though they are
    // released; a result that points into them, such as an argument copied by IIF, is moved by
    // place with memmove.
    release(top_, count);
    StackValue result;
    result.type = cell.type;
    CallFunction(cell.function, top_, count, result, scratch_);
    place(result);
    *top_++ = result;
}

const ExprResult& Evaluation::finish()
{
    // After End only the bottom entry holds a value, since every reduction left one result.
    const StackValue& value = expr_.stack.front();
    ExprResult& result = expr_.result;
    // The reported type is the compiled one, while the branch follows the run-time value's type;
    // the text is copied so the result outlives the next run.
    result.type = expr_.resultType;
    switch (value.type) {
    case 'C':
    case 'M': result.text.assign(value.text ? value.text : "", value.length); break;
    case 'N':
    case 'D': result.number = value.number; break;
    case 'L': result.logical = value.logical != 0; break;
    default: ReportUnknownType("PopWD"); break;
    }
    return result;
}

const ExprResult& RunExpr(CompiledExpr& expr)
{
    // The returned reference points into expr.result, so it stays valid until the next run or
    // until the expression is disposed.
    return Evaluation(expr).run();
}

} // namespace xbase
