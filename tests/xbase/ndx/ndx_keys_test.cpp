#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "xbase/ndx/keys.h"

using namespace xbase;

namespace {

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
    const Case cases[] = {
        {"M\x9A" "LLER ", "mueller"},   // MÜLLER plus one blank: the expansion eats the blank
        {"mueller", "mueller"},
        {"\x8E" "RGER", "aerge"},       // ÄRGER: cut back to five bytes
        {"Stra\xE1" "e", "strass"},     // Straße
        {"\x99l", "oe"},
        {"abc 12", "abc 12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeCharKey(c.in), c.out) << c.in;
}

TEST(NdxKeys, MuellerWithUmlautAndSpelledOutGiveTheSameKey)
{
    const KeyFormat format{'C', 8};
    EXPECT_EQ(MakeCharacterKey(format, "M\x9ALLER  "), MakeCharacterKey(format, "mueller "));
}

TEST(NdxKeys, NumberKeysAreLittleEndianDoublesComparedByValue)
{
    EXPECT_EQ(EncodeNumberKey(1.0), std::string("\0\0\0\0\0\0\xF0\x3F", 8));
    const KeyFormat format{'N', 8};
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
    KeyFormat descending{'C', 3, true, true, false};
    const std::string a = MakeCharacterKey(descending, "abc");
    const std::string b = MakeCharacterKey(descending, "abd");
    EXPECT_GT(CompareKeys(descending, Bytes(a), Bytes(b)), 0);
    EXPECT_EQ(static_cast<unsigned char>(a[0]), 0xFF ^ 'a');

    KeyFormat soundex{'C', 4, true, false, true};
    EXPECT_EQ(MakeCharacterKey(soundex, "Robert"), "R163");
    EXPECT_EQ(MakeCharacterKey(soundex, "Rupert"), "R163");
    EXPECT_EQ(MakeCharacterKey(soundex, "Ashcraft"), "A261");
    EXPECT_EQ(MakeCharacterKey(soundex, "Lee"), "L000");
}
