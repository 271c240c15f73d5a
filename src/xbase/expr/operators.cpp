/*
 * Looks up how an operator behaves from its token kind and the one-letter operand types N, D, C
 * and L. BinaryLevel gives the precedence that orders two-operand operators. ResolveBinary
 * searches a constant table for the exact kind and type pair and yields the operation code and
 * result type. ResolvePrefix handles the one-operand operators, and OperatorName supplies the
 * spelling used in type error messages. A type pair missing from the table makes the resolvers
 * return false and leaves rule untouched.
 */
#include "xbase/expr/operators.h"

#include <array>

namespace xbase {
namespace {

// One row per accepted combination of operator, left type and right type. No two rows share all
// three keys, so the table order does not change any lookup.
struct BinaryRule {
    TokenKind kind;
    char left;
    char right;
    OpCode op;
    char resultType;
};

// Operand order matters: D+N and N+D are separate rows with separate codes, while N-D has no row
// and is rejected. Date comparisons reuse the number comparison codes. "==" and "$" accept only
// texts, and .AND./.OR. accept only logicals.
constexpr std::array kBinaryRules{
    BinaryRule{TokenKind::Plus, 'N', 'N', OpCode::AddNumbers, 'N'},
    BinaryRule{TokenKind::Plus, 'D', 'N', OpCode::AddDays, 'D'},
    BinaryRule{TokenKind::Plus, 'N', 'D', OpCode::AddDaysFirst, 'D'},
    BinaryRule{TokenKind::Plus, 'C', 'C', OpCode::Concat, 'C'},
    BinaryRule{TokenKind::Minus, 'N', 'N', OpCode::SubNumbers, 'N'},
    BinaryRule{TokenKind::Minus, 'D', 'N', OpCode::SubDays, 'D'},
    BinaryRule{TokenKind::Minus, 'D', 'D', OpCode::DaysBetween, 'N'},
    BinaryRule{TokenKind::Minus, 'C', 'C', OpCode::ConcatMovingBlanks, 'C'},
    BinaryRule{TokenKind::Star, 'N', 'N', OpCode::Mul, 'N'},
    BinaryRule{TokenKind::Slash, 'N', 'N', OpCode::Div, 'N'},
    BinaryRule{TokenKind::Power, 'N', 'N', OpCode::Power, 'N'},
    BinaryRule{TokenKind::Equal, 'N', 'N', OpCode::EqualNumbers, 'L'},
    BinaryRule{TokenKind::Equal, 'D', 'D', OpCode::EqualNumbers, 'L'},
    BinaryRule{TokenKind::Equal, 'C', 'C', OpCode::EqualTexts, 'L'},
    BinaryRule{TokenKind::Equal, 'L', 'L', OpCode::EqualLogicals, 'L'},
    BinaryRule{TokenKind::NotEqual, 'N', 'N', OpCode::NotEqualNumbers, 'L'},
    BinaryRule{TokenKind::NotEqual, 'D', 'D', OpCode::NotEqualNumbers, 'L'},
    BinaryRule{TokenKind::NotEqual, 'C', 'C', OpCode::NotEqualTexts, 'L'},
    BinaryRule{TokenKind::NotEqual, 'L', 'L', OpCode::NotEqualLogicals, 'L'},
    BinaryRule{TokenKind::Less, 'N', 'N', OpCode::LessNumbers, 'L'},
    BinaryRule{TokenKind::Less, 'D', 'D', OpCode::LessNumbers, 'L'},
    BinaryRule{TokenKind::Less, 'C', 'C', OpCode::LessTexts, 'L'},
    BinaryRule{TokenKind::Greater, 'N', 'N', OpCode::GreaterNumbers, 'L'},
    BinaryRule{TokenKind::Greater, 'D', 'D', OpCode::GreaterNumbers, 'L'},
    BinaryRule{TokenKind::Greater, 'C', 'C', OpCode::GreaterTexts, 'L'},
    BinaryRule{TokenKind::LessEqual, 'N', 'N', OpCode::LessEqualNumbers, 'L'},
    BinaryRule{TokenKind::LessEqual, 'D', 'D', OpCode::LessEqualNumbers, 'L'},
    BinaryRule{TokenKind::LessEqual, 'C', 'C', OpCode::LessEqualTexts, 'L'},
    BinaryRule{TokenKind::GreaterEqual, 'N', 'N', OpCode::GreaterEqualNumbers, 'L'},
    BinaryRule{TokenKind::GreaterEqual, 'D', 'D', OpCode::GreaterEqualNumbers, 'L'},
    BinaryRule{TokenKind::GreaterEqual, 'C', 'C', OpCode::GreaterEqualTexts, 'L'},
    BinaryRule{TokenKind::ExactEqual, 'C', 'C', OpCode::ExactEqualTexts, 'L'},
    BinaryRule{TokenKind::Dollar, 'C', 'C', OpCode::Contains, 'L'},
    BinaryRule{TokenKind::And, 'L', 'L', OpCode::And, 'L'},
    BinaryRule{TokenKind::Or, 'L', 'L', OpCode::Or, 'L'},
};

} // namespace

// A lower level binds tighter. In "A + B * C", Star (3) groups before Plus (4), and in "A = B
// .AND. C", Equal (7) groups before And (8). "==" and "$" sit at 6, between the ordering
// comparisons and "="/"<>".
int BinaryLevel(TokenKind kind)
{
    switch (kind) {
    case TokenKind::Power: return 2;
    case TokenKind::Star:
    case TokenKind::Slash: return 3;
    case TokenKind::Plus:
    case TokenKind::Minus: return 4;
    case TokenKind::Less:
    case TokenKind::Greater:
    case TokenKind::LessEqual:
    case TokenKind::GreaterEqual: return 5;
    case TokenKind::ExactEqual:
    case TokenKind::Dollar: return 6;
    case TokenKind::Equal:
    case TokenKind::NotEqual: return 7;
    case TokenKind::And: return 8;
    case TokenKind::Or: return 9;
    default: return 0;
    }
}

bool ResolveBinary(TokenKind kind, char left, char right, OperatorRule& rule)
{
    for (const BinaryRule& candidate : kBinaryRules) {
        if (candidate.kind == kind && candidate.left == left && candidate.right == right) {
            rule = {candidate.op, candidate.resultType};
            return true;
        }
    }
    return false;
}

bool ResolvePrefix(TokenKind kind, char operand, OperatorRule& rule)
{
    if (kind == TokenKind::Not && operand == 'L') {
        rule = {OpCode::Not, 'L'};
        return true;
    }
    // Every kind other than Not succeeds with an N operand: Minus gives Negate and any other kind
    // gives Plus. Not with N, or a sign with C, D or L, returns false.
    if (kind != TokenKind::Not && operand == 'N') {
        rule = {kind == TokenKind::Minus ? OpCode::Negate : OpCode::Plus, 'N'};
        return true;
    }
    return false;
}

std::string_view OperatorName(TokenKind kind, bool prefix)
{
    switch (kind) {
    // The prefix flag changes only the names of + and -.
    case TokenKind::Plus: return prefix ? "Unary +" : "+";
    case TokenKind::Minus: return prefix ? "Unary -" : "-";
    case TokenKind::Star: return "*";
    case TokenKind::Slash: return "/";
    // One name covers both spellings because the lexer maps "**" and "^" to one kind. Likewise,
    // "<>" also stands for "#".
    case TokenKind::Power: return "** or ^";
    case TokenKind::Equal: return "=";
    case TokenKind::Dollar: return "$";
    case TokenKind::ExactEqual: return "==";
    case TokenKind::Greater: return ">";
    case TokenKind::Less: return "<";
    case TokenKind::NotEqual: return "<>";
    case TokenKind::LessEqual: return "<=";
    case TokenKind::GreaterEqual: return ">=";
    case TokenKind::Or: return ".OR.";
    case TokenKind::And: return ".AND.";
    case TokenKind::Not: return ".NOT.";
    // Kinds that are no operator get "?".
    default: return "?";
    }
}

} // namespace xbase
