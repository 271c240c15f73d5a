#pragma once
// The code page of expression texts and their character results. It follows the language
// of the date form: the Russian form keeps its day and month names in code page 866, so
// that form reads and writes every expression text in 866 (Cyrillic literals compare with
// the names, and the names print as Cyrillic); every other form uses code page 850.

#include <string>
#include <string_view>

namespace pelumo_db {

std::string ExpressionTextFromUtf8(std::string_view utf8);
std::string ExpressionTextToUtf8(std::string_view engineText);

} // namespace pelumo_db
