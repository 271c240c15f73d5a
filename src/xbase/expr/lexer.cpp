/*
 * Turns expression text into tokens, one call of next() at a time, advancing a position through
 * the text. next() looks at the first non-blank character and hands off to the reader for numbers,
 * quoted texts, names or operators. Each reader moves pos_ past what it consumed, and finish()
 * stamps that position into the token. Names may carry an alias, written "ALIAS.NAME" or
 * "ALIAS->NAME", and are resolved against the fields of the open work areas before the keyword
 * table. Text literals, character fields and some functions add to a running work-pool total,
 * which workPoolSize() reports once the text has been read.
 */
#include "xbase/expr/lexer.h"

#include <charconv>

#include "xbase/base/text.h"
#include "xbase/expr/keywords.h"
#include "xbase/table/table.h"

namespace xbase {
namespace {

// An alias in an expression looks only through areas 1 to 32, one fewer than the 33 work
// areas. That is deliberate: it is how the expression parser this engine stands in for
// searches, and a table in area 33 is reached by selecting the area, not by its alias.
// Do not widen it.
constexpr int kLastAliasArea = 32;
// Aliases compare on their first 10 characters only, so two aliases that share those characters
// count as the same alias.
constexpr std::size_t kAliasLength = 10;

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool StartsName(char c) { return IsLetter(c) || c == '_' || c == '.'; }
bool ContinuesName(char c) { return StartsName(c) || IsDigit(c); }

// The area's alias is upper-cased before comparing, while the expression's alias arrives already
// upper-cased from readNameChars.
bool AliasMatches(const std::string& areaAlias, std::string_view alias)
{
    return UpperAscii(std::string_view(areaAlias).substr(0, kAliasLength)) == alias.substr(0, kAliasLength);
}

Token MakeToken(TokenKind kind)
{
    Token token;
    token.kind = kind;
    return token;
}

} // namespace

char ExprLexer::peekUpper(std::size_t at) const
{
    // Past the end this gives '\0', which no reader accepts as part of a token, so lookahead needs
    // no separate bounds check.
    return at < text_.size() ? UpperAscii(text_[at]) : '\0';
}

void ExprLexer::skipBlanks()
{
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
        ++pos_;
}

Token ExprLexer::finish(TokenKind kind) const
{
    return finish(MakeToken(kind));
}

Token ExprLexer::finish(Token token) const
{
    token.end = pos_;
    return token;
}

Token ExprLexer::next()
{
    skipBlanks();
    if (pos_ >= text_.size())
        return finish(TokenKind::End);
    const char c = peekUpper(pos_);
    if (IsDigit(c))
        return readNumber();
    if (c == '"' || c == '\'')
        return readText(c);
    if (StartsName(c))
        return readName();
    return readOperator();
}

Token ExprLexer::readNumber()
{
    const std::size_t start = pos_;
    std::string digits;
    while (pos_ < text_.size()) {
        const char c = peekUpper(pos_);
        // Upper-casing lets "1e5" read like "1E5". The collected characters must then parse as one
        // number in full, so "1.2.3" leaves characters after the parse and becomes Invalid.
        if (!IsDigit(c) && c != '.' && c != 'E')
            break;
        digits += c;
        ++pos_;
    }
    Token token = MakeToken(TokenKind::Number);
    const char* first = digits.data();
    const char* last = first + digits.size();
    const auto [ptr, ec] = std::from_chars(first, last, token.number);
    if (ec != std::errc() || ptr != last || start == pos_)
        token.kind = TokenKind::Invalid;
    return finish(token);
}

// There is no escape: a literal ends at the next quote of its own kind. Without that
// quote the input ends here and the compiler sees a token it cannot use.
Token ExprLexer::readText(char quote)
{
    const std::size_t start = ++pos_;
    const std::size_t close = text_.find(quote, start);
    if (close == std::string_view::npos) {
        pos_ = text_.size();
        return finish(TokenKind::Invalid);
    }
    Token token = MakeToken(TokenKind::Text);
    token.text = text_.substr(start, close - start);
    // Each literal adds its length plus one to the pool; 'ABC' adds 4.
    workPool_ += token.text.size() + 1;
    pos_ = close + 1;
    return finish(token);
}

std::string ExprLexer::readNameChars()
{
    std::string name;
    // A name that starts with "." is a logical word and ends at its closing ".",
    // so that ".NOT..T." reads as two words.
    const bool logicalWord = peekUpper(pos_) == '.';
    name += peekUpper(pos_++);
    while (pos_ < text_.size() && ContinuesName(peekUpper(pos_))) {
        const char c = peekUpper(pos_++);
        name += c;
        if (logicalWord && c == '.')
            break;
    }
    return name;
}

bool ExprLexer::followedByParen() const
{
    std::size_t at = pos_;
    while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t'))
        ++at;
    return at < text_.size() && text_[at] == '(';
}

Token ExprLexer::readName()
{
    std::string name = readNameChars();
    std::string alias;
    const std::size_t dot = name.find('.');
    // With dot > 0 the dot separates an alias from the field name. With dot == 0 the name is a
    // logical word such as ".T." and is left whole.
    if (dot != std::string::npos && dot > 0) {
        alias = name.substr(0, dot);
        name.erase(0, dot + 1);
    } else if (dot == std::string::npos) {
        const std::size_t afterName = pos_;
        skipBlanks();
        if (peekUpper(pos_) == '-' && peekUpper(pos_ + 1) == '>') {
            pos_ += 2;
            skipBlanks();
            if (!StartsName(peekUpper(pos_)))
                return finish(TokenKind::Invalid);
            alias = std::move(name);
            name = readNameChars();
        } else {
            // No arrow follows, so rewind over the skipped blanks and keep the token's end just
            // after the name.
            pos_ = afterName;
        }
    }

    Token token;
    // A name followed by "(" is never taken as a field, so a field called LEFT does not hide
    // LEFT(...). Without the parenthesis, a matching field wins over the keyword.
    if (!followedByParen() && lookUpField(alias, name, token)) {
        if (token.fieldType == 'C')
            workPool_ += static_cast<std::size_t>(token.fieldLength) + 1;
        return finish(token);
    }
    // An alias that named no field cannot stand before a keyword, so the token is Invalid.
    if (!alias.empty())
        return finish(TokenKind::Invalid);
    const Keyword keyword = LookupKeyword(name);
    token.kind = keyword.kind;
    token.function = keyword.function;
    if (keyword.kind == TokenKind::Function)
        countFunctionPool(keyword.function);
    return finish(token);
}

bool ExprLexer::lookUpField(std::string_view alias, std::string_view name, Token& token) const
{
    int areaNumber = 0;
    if (alias.empty()) {
        areaNumber = CurrentAreaNumber();
    } else {
        // The scan stops at the lowest-numbered open area whose alias matches.
        for (int n = 1; n <= kLastAliasArea && areaNumber == 0; ++n) {
            if (Area(n).isOpen() && AliasMatches(Area(n).alias, alias))
                areaNumber = n;
        }
    }
    // This check covers both the current area and an alias that matched nothing, which leaves
    // areaNumber at 0.
    if (areaNumber < 1 || areaNumber > kWorkAreaCount || !Area(areaNumber).isOpen())
        return false;
    const auto& fields = Area(areaNumber).table.fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The first field whose upper-cased name equals the whole name wins.
        if (UpperAscii(fields[i].name) != name)
            continue;
        token.kind = TokenKind::Field;
        token.area = areaNumber;
        token.fieldIndex = static_cast<int>(i);
        token.fieldType = UpperAscii(fields[i].type);
        token.fieldLength = fields[i].length;
        token.fieldDecimals = fields[i].decimals;
        return true;
    }
    return false;
}

void ExprLexer::countFunctionPool(FunctionId id)
{
    // Each occurrence of these function names adds a fixed amount, whatever its arguments. Every
    // other function adds nothing.
    switch (id) {
    case FunctionId::Cdow:
    case FunctionId::Cmonth:
    case FunctionId::Soundex: workPool_ += 15; break;
    case FunctionId::Chr: workPool_ += 2; break;
    case FunctionId::Dtoc: workPool_ += 11; break;
    case FunctionId::Dtos: workPool_ += 9; break;
    case FunctionId::Iif:
    case FunctionId::Replicate:
    case FunctionId::Space:
    case FunctionId::Str: workPool_ += 256; break;
    default: break;
    }
}

Token ExprLexer::readOperator()
{
    const char c = peekUpper(pos_++);
    const char following = peekUpper(pos_);
    auto two = [&](TokenKind kind) {
        ++pos_;
        return finish(kind);
    };
    // At the end of the text, following is '\0', so a one-character operator there takes the
    // single form. "#" and "<>" both give NotEqual, and "^" and "**" both give Power. An unknown
    // character is consumed as Invalid, so the next call continues after it.
    switch (c) {
    case '=': return following == '=' ? two(TokenKind::ExactEqual) : finish(TokenKind::Equal);
    case '*': return following == '*' ? two(TokenKind::Power) : finish(TokenKind::Star);
    case '<':
        if (following == '=')
            return two(TokenKind::LessEqual);
        return following == '>' ? two(TokenKind::NotEqual) : finish(TokenKind::Less);
    case '>': return following == '=' ? two(TokenKind::GreaterEqual) : finish(TokenKind::Greater);
    case '#': return finish(TokenKind::NotEqual);
    case '$': return finish(TokenKind::Dollar);
    case '+': return finish(TokenKind::Plus);
    case '-': return finish(TokenKind::Minus);
    case '/': return finish(TokenKind::Slash);
    case '^': return finish(TokenKind::Power);
    case '(': return finish(TokenKind::LeftParen);
    case ')': return finish(TokenKind::RightParen);
    case ',': return finish(TokenKind::Comma);
    default: return finish(TokenKind::Invalid);
    }
}

} // namespace xbase
