#pragma once
// Conversions between the DOS code pages of the files and the application's UTF-8.
// A character without a form in the target code page becomes "?". Code page 850 is
// taken in its euro variant 858: "€" is stored as 0xD5.

#include <string>
#include <string_view>

namespace xbase {

std::string Cp850ToUtf8(std::string_view bytes);
std::string Utf8ToCp850(std::string_view text);
// Like Utf8ToCp850, but refuses instead of storing "?": false when the text holds a
// character code page 850 lacks (or a byte that is no part of well-formed UTF-8);
// `unstorable` is then that first character as it was given.
bool Utf8ToCp850Exactly(std::string_view text, std::string& stored, std::string& unstorable);

std::string Cp866ToUtf8(std::string_view bytes);
std::string Utf8ToCp866(std::string_view text);

} // namespace xbase
