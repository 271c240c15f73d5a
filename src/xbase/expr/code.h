#pragma once
// Inside the expression parser: the code cells of a compiled expression, the values of
// the evaluation stack and the work pool that holds intermediate texts.
// Not part of the engine's interface.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xbase/expr/expr.h"

namespace xbase {

// The longest text an expression ever handles (texts are length-byte strings).
constexpr std::size_t kMaxExprText = 255;

enum class FunctionId : std::uint8_t {
    Abs, Asc, At, Cdow, Chr, Cmonth, Ctod, Date, Day, Deleted, Dow, Dtoc, Dtos, Iif, Int,
    Left, Len, Lower, Ltrim, Max, Min, Mod, Month, Recno, Replicate, Right, Round, Rtrim,
    Soundex, Space, Str, Stuff, Substr, Trim, Upper, Val, Year
};

// Operation codes after type resolution: every operator cell already knows the types of
// its operands, so evaluation never dispatches on types.
enum class OpCode : std::uint8_t {
    End,
    PushConst,
    PushField,
    AddNumbers, AddDays, AddDaysFirst, Concat, ConcatMovingBlanks,
    SubNumbers, SubDays, DaysBetween,
    Mul, Div, Power,
    Negate, Plus, Not,
    EqualNumbers, EqualTexts, EqualLogicals,
    NotEqualNumbers, NotEqualTexts, NotEqualLogicals,
    LessNumbers, GreaterNumbers, LessEqualNumbers, GreaterEqualNumbers,
    LessTexts, GreaterTexts, LessEqualTexts, GreaterEqualTexts,
    ExactEqualTexts, Contains,
    And, Or,
    Call
};

struct CodeCell {
    OpCode op = OpCode::End;
    std::uint8_t operandCount = 0;
    char type = 'N';                   // type of the value the cell pushes
    FunctionId function = FunctionId::Abs;
    std::int16_t area = 0;             // PushField: work area 1..33
    std::uint8_t fieldLength = 0;      // PushField
    std::uint8_t fieldDecimals = 0;    // PushField
    std::int32_t integer = 0;          // PushField: field index (0-based); L constants
    double number = 0;                 // N and D constants
    std::uint32_t textOffset = 0;      // C constants: inside CompiledExpr::literals
    std::uint32_t textLength = 0;
};

// A value on the evaluation stack. Texts point into the work pool, a literal or the
// record image; poolMark says where a pool text starts so that popping releases it.
struct StackValue {
    char type = 'N';
    std::int32_t logical = 0;
    double number = 0;
    const char* text = nullptr;
    std::uint32_t length = 0;
    std::uint32_t poolMark = kNotInPool;

    static constexpr std::uint32_t kNotInPool = 0xFFFFFFFFu;
};

struct CompiledExpr {
    std::string text;
    char resultType = 'C';
    int resultWidth = 0;
    int resultDecimals = 0;
    std::vector<CodeCell> code;
    std::string literals;
    std::vector<char> workPool;
    std::size_t poolTop = 0;
    std::vector<StackValue> stack;
    ExprResult result;
};

} // namespace xbase
