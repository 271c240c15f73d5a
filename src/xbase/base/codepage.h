#pragma once
// Conversions between the DOS code pages of the files and the application's UTF-8.
// A character without a form in the target code page becomes "?".

#include <string>
#include <string_view>

namespace xbase {

std::string Cp850ToUtf8(std::string_view bytes);
std::string Utf8ToCp850(std::string_view text);
std::string Cp866ToUtf8(std::string_view bytes);
std::string Utf8ToCp866(std::string_view text);

} // namespace xbase
