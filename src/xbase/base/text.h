#pragma once
// Trimming, upper-casing and comparing the names and texts the engine is given. Letter
// case is ASCII only and never follows the process locale: dBASE names are ASCII, and
// a byte of code page 850 must not change because the user's locale happens to know it.

#include <algorithm>
#include <string>
#include <string_view>

namespace xbase {

// The blank of table data and commands; list properties typed by people also drop tabs
// and line ends.
inline constexpr std::string_view kBlank = " ";
inline constexpr std::string_view kWhitespace = " \t\r\n";

inline std::string_view TrimRightBlanks(std::string_view text, std::string_view blanks = kBlank)
{
    // One blank character is the common case; a plain scan beats searching the set per byte.
    if (blanks.size() == 1) {
        std::size_t end = text.size();
        while (end > 0 && text[end - 1] == blanks[0])
            --end;
        return text.substr(0, end);
    }
    const auto last = text.find_last_not_of(blanks);
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

inline std::string_view TrimLeftBlanks(std::string_view text, std::string_view blanks = kBlank)
{
    if (blanks.size() == 1) {
        std::size_t begin = 0;
        while (begin < text.size() && text[begin] == blanks[0])
            ++begin;
        return text.substr(begin);
    }
    const auto first = text.find_first_not_of(blanks);
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

inline std::string_view TrimBlanks(std::string_view text, std::string_view blanks = kBlank)
{
    return TrimLeftBlanks(TrimRightBlanks(text, blanks), blanks);
}

inline constexpr char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline constexpr char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string UpperAscii(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return UpperAscii(c); });
    return upper;
}

// Field names and aliases ignore letter case, as dBASE does.
inline bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

} // namespace xbase
