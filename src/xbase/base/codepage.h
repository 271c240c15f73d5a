#pragma once
// Conversions between the DOS code pages of the files and the application's UTF-8.
// A character without a form in the target code page becomes "?". Code page 850 is
// taken in its euro variant 858: "€" is stored as 0xD5.

#include <cstdint>
#include <string>
#include <string_view>

namespace xbase {

// The code pages a table's text can be stored in. Cp850 is the engine's own, in its euro
// variant; the others are read and written for tables of other programs that name them.
enum class CodePage : std::uint8_t { Cp850, Cp437, Cp852, Cp865, Cp866, Cp1250, Cp1251, Cp1252 };

// The number users know the code page by (850, 1252, ...).
int CodePageNumber(CodePage page);

std::string ToUtf8(std::string_view bytes, CodePage page);
std::string FromUtf8(std::string_view text, CodePage page);
// Like FromUtf8, but refuses instead of storing "?": false when the text holds a character
// the code page lacks (or a byte that is no part of well-formed UTF-8); `unstorable` is then
// that first character as it was given.
bool FromUtf8Exactly(std::string_view text, CodePage page, std::string& stored, std::string& unstorable);

std::string Cp850ToUtf8(std::string_view bytes);
std::string Utf8ToCp850(std::string_view text);
// Like Utf8ToCp850, but refuses instead of storing "?": false when the text holds a
// character code page 850 lacks (or a byte that is no part of well-formed UTF-8);
// `unstorable` is then that first character as it was given.
bool Utf8ToCp850Exactly(std::string_view text, std::string& stored, std::string& unstorable);

std::string Cp866ToUtf8(std::string_view bytes);
std::string Utf8ToCp866(std::string_view text);

} // namespace xbase
