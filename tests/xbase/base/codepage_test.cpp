#include "xbase/base/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePage850, GermanTextAndUnitMarkerRoundTrip)
{
    const std::string stored = "M\x84rz m\xFC \x81\x94\x8E\x99\x9A\xE1";
    const std::string text = "März m³ üöÄÖÜß";
    EXPECT_EQ(xbase::Cp850ToUtf8(stored), text);
    EXPECT_EQ(xbase::Utf8ToCp850(text), stored);
}

TEST(CodePage850, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(xbase::Utf8ToCp850(xbase::Cp850ToUtf8(all)), all);
    EXPECT_EQ(xbase::Utf8ToCp866(xbase::Cp866ToUtf8(all)), all);
}

TEST(CodePage850, FrenchAndSpanishLetters)
{
    EXPECT_EQ(xbase::Utf8ToCp850("Février Août ñ"), "F\x82vrier Ao\x96t \xA4");
}

TEST(CodePage866, RussianNames)
{
    const std::string stored = "\x8C\xA0\xE0\xE2 \x9F\xAD\xA2\xA0\xE0\xEC";
    EXPECT_EQ(xbase::Cp866ToUtf8(stored), "Март Январь");
    EXPECT_EQ(xbase::Utf8ToCp866("Март Январь"), stored);
}

TEST(CodePages, CharacterWithoutFormBecomesQuestionMark)
{
    EXPECT_EQ(xbase::Utf8ToCp850("a₽b"), "a?b");
    EXPECT_EQ(xbase::Utf8ToCp850("ı"), "?");
    EXPECT_EQ(xbase::Utf8ToCp850("Март"), "????");
    EXPECT_EQ(xbase::Utf8ToCp866("März"), "M?rz");
    EXPECT_EQ(xbase::Utf8ToCp850("\xF0\x9F\x98\x80"), "?");
}

// The euro sign sits at 0xD5 as in code page 858; the Russian code page keeps its own byte.
TEST(CodePages, EuroSignIsStoredWhereCodePage858HasIt)
{
    const struct {
        std::string text;
        std::string stored850;
        std::string stored866;
    } cases[] = {
        {"€", "\xD5", "?"},
        {"12,50 €", "12,50 \xD5", "12,50 ?"},
        {"€uro ä", "\xD5uro \x84", "?uro ?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xbase::Utf8ToCp850(c.text), c.stored850) << c.text;
        EXPECT_EQ(xbase::Cp850ToUtf8(c.stored850), c.text) << c.text;
        EXPECT_EQ(xbase::Utf8ToCp866(c.text), c.stored866) << c.text;
    }
    EXPECT_EQ(xbase::Cp866ToUtf8("\xD5"), "╒");
    EXPECT_EQ(xbase::Utf8ToCp866("╒"), "\xD5");
}

TEST(CodePages, ExactConversionNamesTheFirstCharacterWithoutForm)
{
    const struct {
        std::string text;
        bool stored;
        std::string result;   // the stored bytes, or the character refused
    } cases[] = {
        {"Strom €", true, "Strom \xD5"},
        {"März m³", true, "M\x84rz m\xFC"},
        {"", true, ""},
        {"Kopeken ₽ und ı", false, "₽"},
        {"Bahn ı", false, "ı"},
        {"Март", false, "М"},
        {"a\x80z", false, "\x80"},
    };
    for (const auto& c : cases) {
        std::string stored;
        std::string unstorable;
        ASSERT_EQ(xbase::Utf8ToCp850Exactly(c.text, stored, unstorable), c.stored) << c.text;
        EXPECT_EQ(c.stored ? stored : unstorable, c.result) << c.text;
    }
}

TEST(CodePages, MalformedUtf8BytesBecomeQuestionMarks)
{
    const struct {
        std::string input;
        std::string stored;
    } cases[] = {
        {"a\x80z", "a?z"},                    // stray continuation byte
        {"a\xC3", "a?"},                      // cut short at the end
        {"\xC3z", "?z"},                      // lead byte without its continuation
        {"\xC0\xAF", "??"},                   // overlong "/"
        {"\xED\xA0\x80", "???"},              // surrogate
        {"\xF4\x90\x80\x80", "????"},         // beyond U+10FFFF
        {"\xFF\xFE", "??"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xbase::Utf8ToCp850(c.input), c.stored);
}

} // namespace
