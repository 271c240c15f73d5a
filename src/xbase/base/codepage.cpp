/*
 * Converts text between eight single-byte code pages and UTF-8. Each code page is a table of the
 * 128 characters its upper half holds, and bytes below 0x80 pass unchanged both ways. The public
 * functions pick a table through TableOf and hand it to one of two walkers. CodePageToUtf8 is used
 * for reading. ConvertToCodePage is used for writing and either replaces a character the page
 * lacks with "?" or stops at the first such character.
 */
#include "xbase/base/codepage.h"

#include "xbase/base/codepage_tables.h"
#include "xbase/base/utf8.h"

#include <algorithm>
#include <iterator>
#include <optional>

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

constexpr char kNoForm = '?';

// The lookup is a linear search over the 128 entries for each non-ASCII character. The entry at
// index i becomes byte 0x80 + i, and if a code point appears twice the first match wins.
std::optional<char> CodePageByte(char32_t cp, const UpperHalf& upper)
{
    if (cp < 0x80)
        return static_cast<char>(cp);
    const auto found = std::find(std::begin(upper), std::end(upper), cp);
    if (found == std::end(upper))
        return std::nullopt;
    return static_cast<char>(0x80 + (found - std::begin(upper)));
}

// Converts up to the first character the code page cannot hold and returns where that
// character starts (text.size() when every one was stored). A byte that is no part of
// well-formed UTF-8 counts as such a character on its own; with `replaceMissing` it
// becomes "?" like any other and the conversion goes on with the next byte.
std::size_t ConvertToCodePage(std::string_view text, const UpperHalf& upper, bool replaceMissing,
                              std::string& out)
{
    // Reserving text.size() is enough, since each character yields one byte. Nothing is cleared
    // here: Utf8ToCodePage passes a fresh string and FromUtf8Exactly clears its own first.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t used = 1;
        const char32_t cp = utf8::Decode(text, pos, used);
        // A malformed byte takes the same path as a missing character: "?" when replacing, a stop
        // otherwise.
        const std::optional<char> byte = cp == utf8::kInvalid ? std::nullopt : CodePageByte(cp, upper);
        if (!byte && !replaceMissing)
            return pos;
        out += byte.value_or(kNoForm);
        pos += used;
    }
    return text.size();
}

std::string Utf8ToCodePage(std::string_view text, const UpperHalf& upper)
{
    std::string out;
    ConvertToCodePage(text, upper, true, out);
    return out;
}

struct PageTable {
    CodePage page;
    int number;
    const UpperHalf& upper;
};

constexpr PageTable kPages[] = {
    {CodePage::Cp850, 850, codepage_tables::kCp850},    {CodePage::Cp437, 437, codepage_tables::kCp437},
    {CodePage::Cp852, 852, codepage_tables::kCp852},    {CodePage::Cp865, 865, codepage_tables::kCp865},
    {CodePage::Cp866, 866, codepage_tables::kCp866},    {CodePage::Cp1250, 1250, codepage_tables::kCp1250},
    {CodePage::Cp1251, 1251, codepage_tables::kCp1251}, {CodePage::Cp1252, 1252, codepage_tables::kCp1252},
};

const PageTable& TableOf(CodePage page)
{
    for (const PageTable& table : kPages)
        if (table.page == page)
            return table;
    // A page not listed in kPages falls back to the first entry, so it is read and written as 850.
    return kPages[0];
}

const UpperHalf& UpperHalfOf(CodePage page)
{
    return TableOf(page).upper;
}

} // namespace

int CodePageNumber(CodePage page)
{
    return TableOf(page).number;
}

std::string ToUtf8(std::string_view bytes, CodePage page)
{
    return CodePageToUtf8(bytes, UpperHalfOf(page));
}

std::string FromUtf8(std::string_view text, CodePage page)
{
    return Utf8ToCodePage(text, UpperHalfOf(page));
}

bool FromUtf8Exactly(std::string_view text, CodePage page, std::string& stored, std::string& unstorable)
{
    stored.clear();
    const std::size_t bad = ConvertToCodePage(text, UpperHalfOf(page), false, stored);
    if (bad == text.size())
        return true;
    // The failing character is decoded again only to learn its length. This way unstorable holds
    // the whole character, such as all three bytes of a three-byte sequence, while stored keeps
    // everything converted before it.
    std::size_t used = 1;
    utf8::Decode(text, bad, used);
    unstorable = std::string(text.substr(bad, used));
    return false;
}

std::string Cp850ToUtf8(std::string_view bytes)
{
    return CodePageToUtf8(bytes, codepage_tables::kCp850);
}

std::string Utf8ToCp850(std::string_view text)
{
    return Utf8ToCodePage(text, codepage_tables::kCp850);
}

bool Utf8ToCp850Exactly(std::string_view text, std::string& stored, std::string& unstorable)
{
    return FromUtf8Exactly(text, CodePage::Cp850, stored, unstorable);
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
