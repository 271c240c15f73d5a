/*
 * Maps an upper-cased name to a token kind and, for functions, a function id, by scanning one
 * constant table. Function names may be shortened down to a minimum length set per entry, while
 * the dotted logical words must be written in full. LookupKeyword tries the entries in table order
 * and returns the first one that accepts the name.
 */
#include "xbase/expr/keywords.h"

#include <array>

namespace xbase {
namespace {

struct KeywordEntry {
    std::string_view fullName;
    std::size_t shortest;              // the shortest accepted abbreviation
    TokenKind kind;
    FunctionId function;
};

constexpr KeywordEntry Fn(std::string_view name, std::size_t shortest, FunctionId id)
{
    return {name, shortest, TokenKind::Function, id};
}

// A logical word's shortest length is its full length, so only the exact word matches: ".AND."
// does, ".AN." does not.
constexpr KeywordEntry Word(std::string_view name, TokenKind kind)
{
    return {name, name.size(), kind, FunctionId::Abs};
}

constexpr std::array kKeywords{
    Fn("ABS", 3, FunctionId::Abs),         Fn("ASC", 3, FunctionId::Asc),
    Fn("AT", 2, FunctionId::At),           Fn("CDOW", 4, FunctionId::Cdow),
    Fn("CHR", 3, FunctionId::Chr),         Fn("CMONTH", 4, FunctionId::Cmonth),
    Fn("CTOD", 4, FunctionId::Ctod),       Fn("DATE", 4, FunctionId::Date),
    Fn("DAY", 3, FunctionId::Day),         Fn("DELETED", 4, FunctionId::Deleted),
    Fn("DOW", 3, FunctionId::Dow),         Fn("DTOC", 4, FunctionId::Dtoc),
    Fn("DTOS", 4, FunctionId::Dtos),       Fn("IIF", 3, FunctionId::Iif),
    Fn("INT", 3, FunctionId::Int),         Fn("LEFT", 4, FunctionId::Left),
    Fn("LEN", 3, FunctionId::Len),         Fn("LOWER", 4, FunctionId::Lower),
    Fn("LTRIM", 4, FunctionId::Ltrim),     Fn("MAX", 3, FunctionId::Max),
    Fn("MIN", 3, FunctionId::Min),         Fn("MOD", 3, FunctionId::Mod),
    Fn("MONTH", 4, FunctionId::Month),     Fn("RECNO", 4, FunctionId::Recno),
    Fn("REPLICATE", 4, FunctionId::Replicate), Fn("RIGHT", 4, FunctionId::Right),
    Fn("ROUND", 4, FunctionId::Round),     Fn("RTRIM", 4, FunctionId::Rtrim),
    Fn("SOUNDEX", 4, FunctionId::Soundex), Fn("SPACE", 4, FunctionId::Space),
    Fn("STR", 3, FunctionId::Str),         Fn("STUFF", 4, FunctionId::Stuff),
    Fn("SUBSTR", 4, FunctionId::Substr),   Fn("TRIM", 4, FunctionId::Trim),
    Fn("UPPER", 4, FunctionId::Upper),     Fn("VAL", 3, FunctionId::Val),
    Fn("YEAR", 4, FunctionId::Year),
    Word(".T.", TokenKind::True),          Word(".F.", TokenKind::False),
    Word(".NOT.", TokenKind::Not),         Word(".AND.", TokenKind::And),
    Word(".OR.", TokenKind::Or),
};

// The name must be a prefix of the full name and at least shortest long. "SUBS" and "SUBSTR" both
// match SUBSTR, "SUB" does not (3 < 4), and "SUBSTRX" is longer than the full name. An empty name
// never matches, since every shortest is at least 2.
bool Accepts(const KeywordEntry& entry, std::string_view name)
{
    return name.size() >= entry.shortest && name.size() <= entry.fullName.size()
        && entry.fullName.substr(0, name.size()) == name;
}

} // namespace

Keyword LookupKeyword(std::string_view name)
{
    for (const KeywordEntry& entry : kKeywords) {
        if (Accepts(entry, name))
            return {entry.kind, entry.function};
    }
    // No entry accepted the name, and the default Keyword has kind Invalid.
    return {};
}

} // namespace xbase
