#include "xbase/expr/errors.h"

#include <algorithm>

#include "xbase/base/codepage.h"
#include "xbase/base/errors.h"

namespace xbase {
namespace {

constexpr std::size_t kCharactersBeforeError = 50;

} // namespace

std::string CompileErrorExcerpt(std::string_view text, std::size_t position)
{
    // position is just after the token where the error was found; the excerpt ends with
    // that token's last character and shows at most 50 characters before it.
    const std::size_t end = std::min(position, text.size());
    const std::size_t first = end > kCharactersBeforeError + 1 ? end - kCharactersBeforeError - 1 : 0;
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
    ReportError(errc::kExpressionSyntax, context);
}

void ReportUnknownType(std::string_view where)
{
    std::string context = "Unbekannter Datentyp (nicht \"C\",\"N\",\"F\",\"L\",\"D\" oder \"M\") [PARSER/";
    context += where;
    context += "]";
    ReportError(errc::kUnknownDataType, context);
}

} // namespace xbase
