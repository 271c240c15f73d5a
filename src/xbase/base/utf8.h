#pragma once
// Reading and writing UTF-8 one code point at a time, for the code-page conversions.

#include <cstddef>
#include <string>
#include <string_view>

namespace xbase::utf8 {

// Marks a byte that does not begin a well-formed sequence.
inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// The code point that starts at pos, and the bytes it occupies in used. A malformed
// sequence (stray continuation byte, overlong form, surrogate, cut short) yields kInvalid
// with used = 1, so that the caller resumes at the next byte.
char32_t Decode(std::string_view text, std::size_t pos, std::size_t& used);

void Append(std::string& out, char32_t codePoint);

} // namespace xbase::utf8
