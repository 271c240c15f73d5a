/*
 * Builds the German error texts for a failed expression compile and for an unknown data type, and
 * hands each to ReportError with its own error number.
 */
#include "xbase/expr_errors.h"

#include "xbase/codepage.h"
#include "xbase/errors.h"

namespace xbase {
namespace {

constexpr std::size_t kCharactersBeforeError = 50;

} // namespace

std::string CompileErrorExcerpt(std::string_view text, std::size_t position)
{
    // Up to 50 characters before the error plus the character at it. For position 60 in a
    // 100-character text, first is 10 and end is 61, which gives "[..." plus characters 10 to 60
    // plus "...]".
    const std::size_t first = position > kCharactersBeforeError ? position - kCharactersBeforeError : 0;
    const std::size_t end = std::min(position + 1, text.size());
    std::string excerpt = first > 0 ? "[..." : "[";
    if (first < end)
        excerpt += Cp850ToUtf8(text.substr(first, end - first));
    excerpt += end < text.size() ? "...]" : "]";
    return excerpt;
}

void ReportCompileError(std::string_view text, std::size_t position, std::string_view message)
{
    std::string context = "Fehler in dBASE-Ausdruck : ";
    context += message;
    context += "\r\n";
    context += CompileErrorExcerpt(text, position);
    context += " [AssignExpr]";
    ReportError(351, context);
}

void ReportUnknownType(std::string_view where)
{
    std::string context = "Unbekannter Datentyp (nicht \"C\",\"N\",\"F\",\"L\",\"D\" oder \"M\") [PARSER/";
    context += where;
    context += "]";
    ReportError(356, context);
}

} // namespace xbase
