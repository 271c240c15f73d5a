#pragma once
// The error reports of the expression parser.

#include <cstddef>
#include <string>
#include <string_view>

namespace xbase {

// The bracketed excerpt of a compile error: the text up to the error position, at most
// 51 characters, "[..." when it does not start at the beginning, "...]" when the text
// goes on. The text is code page 850; the excerpt is UTF-8.
std::string CompileErrorExcerpt(std::string_view text, std::size_t position);

// Reports error 351 with the specific message ("Syntax error", ...).
void ReportCompileError(std::string_view text, std::size_t position, std::string_view message);

// Reports error 356 for a value of a type the parser does not know; where is the
// operation ("PushSD", "PushWD", "PopWD").
void ReportUnknownType(std::string_view where);

} // namespace xbase
