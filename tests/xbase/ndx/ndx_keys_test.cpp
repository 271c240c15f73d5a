/*
 * Tests the key layer directly, with no file or table. Character keys are folded to lower case and
 * have their umlauts spelled out within their original length, and they compare as unsigned bytes.
 * Numeric keys are 8-byte doubles that compare by value. Key formats with extra flags complement
 * the bytes or replace the text by a soundex code before the key is stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "xbase/ndx/keys.h"

using namespace xbase;

namespace {

// Lets the compare functions, which take unsigned byte pointers, read a string's buffer; the
// pointer is only good while that string lives unchanged.
const std::uint8_t* Bytes(const std::string& s)
{
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

} // namespace

TEST(NdxKeys, CharacterKeysFoldCaseAndSpellOutUmlautsWithinTheirLength)
{
    struct Case {
        std::string in;
        std::string out;
    };
    // Each output has exactly the length of its input, as the byte counts show: 7 bytes in and 7
    // out for the Müller case, 5 and 5 for the Ärger case. A spelled-out umlaut therefore pushes
    // out trailing bytes rather than lengthening the key.
    const Case cases[] = {
        {"M\x9A" "LLER ", "mueller"},   // MÜLLER plus one blank: the expansion eats the blank
        {"mueller", "mueller"},
        {"\x8E" "RGER", "aerge"},       // ÄRGER: cut back to five bytes
        {"Stra\xE1" "e", "strass"},     // Straße
        {"\x99l", "oe"},
        {"abc 12", "abc 12"},
        {"ab\x84", "aba"},             // abä: no room for the second letter of the pair
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeCharKey(c.in), c.out) << c.in;
}

TEST(NdxKeys, MuellerWithUmlautAndSpelledOutGiveTheSameKey)
{
    // Both texts are 8 bytes long and fold to the same 8 bytes, so the umlaut spelling and the
    // spelled-out spelling find each other in an index.
    const KeyFormat format{'C', 8};
    EXPECT_EQ(MakeCharacterKey(format, "M\x9ALLER  "), MakeCharacterKey(format, "mueller "));
}

// Character keys sort as unsigned bytes wherever the first difference lies: in a whole
// word, in the tail behind it, or in a byte above 0x7F (umlauts of code page 850), and a
// later difference never outweighs an earlier one.
TEST(NdxKeys, CharacterKeysCompareAsUnsignedBytesAtEveryPosition)
{
    // The base mixes digits, a blank, letters and one byte above 0x7F. Length 0 compares nothing
    // and must report equality.
    const std::string base = "20240131 12ab\x81xyz";
    for (std::size_t length = 0; length <= base.size(); ++length) {
        EXPECT_EQ(CompareKeyBytes(Bytes(base), Bytes(base), length), 0) << length;
        for (std::size_t at = 0; at < length; ++at) {
            for (const unsigned char other : {0x00, 0x30, 0x7F, 0x80, 0xFF}) {
                std::string changed = base;
                changed[at] = static_cast<char>(other);
                // The next byte is set to its complement, which can never equal the original, so a
                // second difference always follows the first, and only the first may decide the
                // order.
                if (at + 1 < length)
                    changed[at + 1] = static_cast<char>(0xFF - static_cast<unsigned char>(base[at + 1]));
                const int expected = std::memcmp(base.data(), changed.data(), length);
                const int order = CompareKeyBytes(Bytes(base), Bytes(changed), length);
                // Only the signs are compared, because CompareKeyBytes and memcmp need not agree
                // on magnitude.
                EXPECT_EQ((order > 0) - (order < 0), (expected > 0) - (expected < 0))
                    << "length " << length << " at " << at << " byte " << int{other};
            }
        }
    }
}

TEST(NdxKeys, NumberKeysAreLittleEndianDoublesComparedByValue)
{
    EXPECT_EQ(EncodeNumberKey(1.0), std::string("\0\0\0\0\0\0\xF0\x3F", 8));
    const KeyFormat format{'N', 8};
    // The values are in ascending order. EXPECT_LE admits equality, which the -0.0 and 0.0 pair
    // needs and which the next check demands exactly.
    std::vector<double> values = {-1e10, -2.5, -0.0, 0.0, 1, 2, 12, 1e300};
    for (std::size_t i = 1; i < values.size(); ++i) {
        const std::string a = EncodeNumberKey(values[i - 1]);
        const std::string b = EncodeNumberKey(values[i]);
        EXPECT_LE(CompareKeys(format, Bytes(a), Bytes(b)), 0) << values[i - 1] << " " << values[i];
    }
    EXPECT_EQ(CompareKeys(format, Bytes(EncodeNumberKey(-0.0)), Bytes(EncodeNumberKey(0.0))), 0);
    EXPECT_DOUBLE_EQ(DecodeNumberKey(Bytes(EncodeNumberKey(-123.25))), -123.25);
}

TEST(NdxKeys, CallbackKeysDescendingAndSoundex)
{
    // Three true flags give the descending format and the last two swapped give the soundex
    // format, as the checks below bear out.
    KeyFormat descending{'C', 3, true, true, false};
    const std::string a = MakeCharacterKey(descending, "abc");
    const std::string b = MakeCharacterKey(descending, "abd");
    EXPECT_GT(CompareKeys(descending, Bytes(a), Bytes(b)), 0);
    // Descending keys store each byte XORed with 0xFF, so "abc" lands after "abd".
    EXPECT_EQ(static_cast<unsigned char>(a[0]), 0xFF ^ 'a');

    KeyFormat soundex{'C', 4, true, false, true};
    // Robert and Rupert share one code, and a short name such as Lee is padded with zeros to the
    // format's length of 4.
    EXPECT_EQ(MakeCharacterKey(soundex, "Robert"), "R163");
    EXPECT_EQ(MakeCharacterKey(soundex, "Rupert"), "R163");
    EXPECT_EQ(MakeCharacterKey(soundex, "Ashcraft"), "A261");
    EXPECT_EQ(MakeCharacterKey(soundex, "Lee"), "L000");
}
