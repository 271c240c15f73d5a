/*
 * Decodes one UTF-8 code point at a time and encodes code points back into UTF-8. Decode
 * classifies the lead byte to learn the sequence length, its payload bits and the smallest code
 * point that length may carry. It then folds in six bits from each continuation byte and refuses
 * overlong forms, surrogates and values above U+10FFFF.
 */
#include "xbase/base/utf8.h"

namespace xbase::utf8 {

namespace {

struct LeadByte {
    std::size_t length;   // 0 for a byte that cannot start a sequence
    char32_t bits;
    char32_t minimum;     // smallest code point of this length; below it the form is overlong
};

// The length follows from the lead's high bits: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three
// and 11110xxx four, while continuation bytes and 0xF8 and above get length 0.
LeadByte ClassifyLead(unsigned char byte)
{
    if (byte < 0x80)
        return {1, byte, 0};
    if ((byte & 0xE0) == 0xC0)
        return {2, char32_t(byte & 0x1F), 0x80};
    if ((byte & 0xF0) == 0xE0)
        return {3, char32_t(byte & 0x0F), 0x800};
    if ((byte & 0xF8) == 0xF0)
        return {4, char32_t(byte & 0x07), 0x10000};
    return {0, 0, 0};
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool IsScalarValue(char32_t cp)
{
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

} // namespace

char32_t Decode(std::string_view text, std::size_t pos, std::size_t& used)
{
    used = 1;
    const LeadByte lead = ClassifyLead(static_cast<unsigned char>(text[pos]));
    // A byte that cannot start a sequence, or a sequence that runs past the end of the text, fails
    // with used still 1.
    if (lead.length == 0 || pos + lead.length > text.size())
        return kInvalid;
    char32_t cp = lead.bits;
    for (std::size_t i = 1; i < lead.length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte))
            return kInvalid;
        // Example: C3 A9 starts with bits 0x03, and (0x03 << 6) | 0x29 gives 0xE9.
        cp = (cp << 6) | (byte & 0x3F);
    }
    // C0 80 folds to 0, below the two-byte minimum 0x80, so this overlong form is refused; used is
    // widened only after every check has passed.
    if (cp < lead.minimum || !IsScalarValue(cp))
        return kInvalid;
    used = lead.length;
    return cp;
}

void Append(std::string& out, char32_t cp)
{
    // The thresholds 0x80, 0x800 and 0x10000 choose the byte count, so 0xE9 takes the two-byte
    // branch and comes out as C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace xbase::utf8
