/*
 * Turns key values into the bytes an NDX index stores, and orders those bytes. Character keys from
 * expressions are folded to lower case with umlauts spelled out. Callback keys may instead become
 * a Soundex code, and may be byte-inverted for descending order. Numeric keys are the eight bytes
 * of a double, least significant first. CompareKeys and KeyStartsWith read these stored bytes back
 * during a tree search.
 */
#include "xbase/ndx/keys.h"

#include <cmath>
#include <cstring>

#include "xbase/base/text.h"

namespace xbase {

namespace {

// Turns the three upper-case umlauts into their lower-case bytes, so SpelledOut, which knows only
// the lower-case ones, catches both. Every other byte goes through LowerAscii.
unsigned char FoldCase(unsigned char c)
{
    switch (c) {
    case 0x8E: return 0x84;   // Ä -> ä
    case 0x99: return 0x94;   // Ö -> ö
    case 0x9A: return 0x81;   // Ü -> ü
    default: return static_cast<unsigned char>(LowerAscii(static_cast<char>(c)));
    }
}

const char* SpelledOut(unsigned char c)
{
    switch (c) {
    case 0x84: return "ae";
    case 0x94: return "oe";
    case 0x81: return "ue";
    case 0xE1: return "ss";
    default: return nullptr;
    }
}

// Gives '1' to '6' by the group's place in kGroups. Vowels, H, W and Y give '0', which SoundexCode
// never emits but uses to separate groups.
char SoundexDigit(char upper)
{
    static const char* const kGroups[] = {"BFPV", "CGJKQSXZ", "DT", "L", "MN", "R"};
    for (int g = 0; g < 6; ++g)
        if (std::strchr(kGroups[g], upper) != nullptr)
            return static_cast<char>('1' + g);
    return '0';
}

} // namespace

// Written into a key of its final length: every search and every key built for a record
// passes here, and growing the text one character at a time cost more than the folding.
std::string NormalizeCharKey(std::string_view text)
{
    std::string out(text.size(), '\0');
    std::size_t n = 0;
    // Stops when the output is full, not at the end of the input. Each input byte writes at least
    // one output byte, so the input is never read past its end. Example: bytes 0x8E 'B' fold to
    // 0x84, which is spelled "ae" and fills both places, so 'B' is dropped.
    for (std::size_t i = 0; n < out.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {   // dates, digits, plain letters
            out[n++] = LowerAscii(text[i]);
            continue;
        }
        const unsigned char c = FoldCase(static_cast<unsigned char>(text[i]));
        const char* pair = SpelledOut(c);
        if (pair == nullptr) {
            out[n++] = static_cast<char>(c);
            continue;
        }
        out[n++] = pair[0];
        if (n < out.size())
            out[n++] = pair[1];
    }
    return out;
}

// Letter and three digits; letters of the same group next to each other count once,
// H and W do not separate them, vowels do.
std::string SoundexCode(std::string_view text)
{
    std::string code;
    char previous = 0;
    // Example "Ashcraft": A starts the code. s adds 2. h leaves previous at 2, so c, also 2, is
    // skipped. r adds 6, a resets previous, and f adds 1, giving A261.
    for (char ch : text) {
        const char c = UpperAscii(ch);
        if (c < 'A' || c > 'Z')
            continue;
        const char digit = SoundexDigit(c);
        if (code.empty()) {
            code += c;
            previous = digit;
            continue;
        }
        if (digit != '0' && digit != previous)
            code += digit;
        if (c != 'H' && c != 'W')
            previous = digit;
        if (code.size() == 4)
            break;
    }
    // Text without letters gives four blanks, and a short code is padded with zeros, so "Lee"
    // becomes L000.
    if (code.empty())
        return "    ";
    code.resize(4, '0');
    return code;
}

std::string EncodeNumberKey(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string key(8, '\0');
    for (int i = 0; i < 8; ++i)
        key[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return key;
}

double DecodeNumberKey(const std::uint8_t* key)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | key[i];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int CompareKeys(const KeyFormat& format, const std::uint8_t* a, const std::uint8_t* b)
{
    if (format.isCharacter())
        return CompareKeyBytes(a, b, static_cast<std::size_t>(format.keyLength));
    const double x = DecodeNumberKey(a);
    const double y = DecodeNumberKey(b);
    if (std::isnan(x) || std::isnan(y))
        return static_cast<int>(std::isnan(y)) - static_cast<int>(std::isnan(x));
    return x < y ? -1 : (y < x ? 1 : 0);
}

bool KeyStartsWith(const KeyFormat& format, const std::uint8_t* stored, const std::string& search,
                   int prefixLength)
{
    if (!format.isCharacter())
        return CompareKeys(format, stored, reinterpret_cast<const std::uint8_t*>(search.data())) == 0;
    const int n = prefixLength < format.keyLength ? prefixLength : format.keyLength;
    return std::memcmp(stored, search.data(), static_cast<std::size_t>(n)) == 0;
}

std::string MakeCharacterKey(const KeyFormat& format, std::string_view raw)
{
    if (!format.fromCallback)
        return NormalizeCharKey(raw);
    std::string key = format.soundex ? SoundexCode(raw) : std::string(raw);
    if (format.descending)
        for (char& c : key)
            c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xFF);
    return key;
}

} // namespace xbase
