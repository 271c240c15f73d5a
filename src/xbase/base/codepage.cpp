#include "xbase/base/codepage.h"

#include "xbase/base/codepage_tables.h"
#include "xbase/base/utf8.h"

#include <algorithm>
#include <iterator>

namespace xbase {

namespace {

using UpperHalf = char32_t[128];

std::string CodePageToUtf8(std::string_view bytes, const UpperHalf& upper)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else
            utf8::Append(out, upper[byte - 0x80]);
    }
    return out;
}

char CodePageByte(char32_t cp, const UpperHalf& upper)
{
    if (cp < 0x80)
        return static_cast<char>(cp);
    const auto found = std::find(std::begin(upper), std::end(upper), cp);
    if (found == std::end(upper))
        return '?';
    return static_cast<char>(0x80 + (found - std::begin(upper)));
}

// A byte that is no part of well-formed UTF-8 becomes "?" on its own, like a character
// the code page lacks, and the reading goes on with the next byte.
std::string Utf8ToCodePage(std::string_view text, const UpperHalf& upper)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t used = 1;
        const char32_t cp = utf8::Decode(text, pos, used);
        out += cp == utf8::kInvalid ? '?' : CodePageByte(cp, upper);
        pos += used;
    }
    return out;
}

} // namespace

std::string Cp850ToUtf8(std::string_view bytes)
{
    return CodePageToUtf8(bytes, codepage_tables::kCp850);
}

std::string Utf8ToCp850(std::string_view text)
{
    return Utf8ToCodePage(text, codepage_tables::kCp850);
}

std::string Cp866ToUtf8(std::string_view bytes)
{
    return CodePageToUtf8(bytes, codepage_tables::kCp866);
}

std::string Utf8ToCp866(std::string_view text)
{
    return Utf8ToCodePage(text, codepage_tables::kCp866);
}

} // namespace xbase
