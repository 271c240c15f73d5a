/*
 * Checks the engine's conversion between UTF-8 and single-byte code pages: fixed pairs of stored
 * bytes and text for each page, a full round trip of all 256 byte values, and the fate of
 * characters a page cannot hold. The lossy functions write one '?' for each such character and for
 * each malformed UTF-8 byte. The exact variant returns false and hands back the first refused
 * character. The first group calls the named 850 and 866 functions; the second calls the general
 * ones with a CodePage value.
 */
#include "xbase/base/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePage850, GermanTextAndUnitMarkerRoundTrip)
{
    // Stored bytes and UTF-8 text must map both ways, so neither direction may drop or add a
    // character.
    const std::string stored = "M\x84rz m\xFC \x81\x94\x8E\x99\x9A\xE1";
    const std::string text = "März m³ üöÄÖÜß";
    EXPECT_EQ(xbase::Cp850ToUtf8(stored), text);
    EXPECT_EQ(xbase::Utf8ToCp850(text), stored);
}

TEST(CodePage850, EveryByteRoundTrips)
{
    // Every byte value from 0 to 255, control bytes included, so a conversion that loses or
    // replaces any single byte fails the equality.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // The round trip passes only if each byte reads as a character that writes back as that same
    // byte.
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
    // One '?' stands for each character, not each UTF-8 byte: the three-byte ₽ gives a single '?',
    // and the four Cyrillic letters give four.
    EXPECT_EQ(xbase::Utf8ToCp850("a₽b"), "a?b");
    EXPECT_EQ(xbase::Utf8ToCp850("ı"), "?");
    EXPECT_EQ(xbase::Utf8ToCp850("Март"), "????");
    EXPECT_EQ(xbase::Utf8ToCp866("März"), "M?rz");
    // A four-byte UTF-8 sequence the page lacks also collapses to a single '?'.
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
    // In code page 866 the byte 0xD5 keeps its box-drawing character in both directions.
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
        // ASSERT stops at the first case whose result flag differs, since the other outputs then
        // mean nothing.
        ASSERT_EQ(xbase::Utf8ToCp850Exactly(c.text, stored, unstorable), c.stored) << c.text;
        // On success the stored bytes are compared; on failure only the refused character is
        // compared. That character is the first one in the text (₽ although ı follows), and a
        // stray continuation byte is refused as that raw byte.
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
    // The last case holds an embedded zero byte that must pass unchanged, so conversion runs over
    // the string's length rather than stopping at the first zero.
    for (const auto& c : cases)
        EXPECT_EQ(xbase::Utf8ToCp850(c.input), c.stored);
}

} // namespace

namespace {

using xbase::CodePage;

// The eight pages the general functions are checked with.
const CodePage kAllPages[] = {CodePage::Cp850,  CodePage::Cp437,  CodePage::Cp852,  CodePage::Cp865,
                              CodePage::Cp866,  CodePage::Cp1250, CodePage::Cp1251, CodePage::Cp1252};

// Whatever another program stored, a change of another field must not alter it: every byte
// reads as a character that writes back as the same byte.
TEST(CodePages, EveryByteOfEveryCodePageRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (const CodePage page : kAllPages) {
        std::string stored;
        std::string unstorable;
        // Exact conversion must succeed for every page; on failure the message names the page
        // number and the refused character.
        EXPECT_TRUE(xbase::FromUtf8Exactly(xbase::ToUtf8(all, page), page, stored, unstorable))
            << xbase::CodePageNumber(page) << " refuses " << unstorable;
        EXPECT_EQ(stored, all) << xbase::CodePageNumber(page);
    }
}

TEST(CodePages, LettersOfEachCodePage)
{
    const struct {
        CodePage page;
        std::string text;
        std::string stored;
    } cases[] = {
        {CodePage::Cp1252, "März Größe 12 € „Zitat“", "M\xE4rz Gr\xF6\xDF" "e 12 \x80 \x84Zitat\x93"},
        {CodePage::Cp1250, "Łódź Žluť Größe", "\xA3\xF3" "d\x9F \x8Elu\x9D Gr\xF6\xDF" "e"},
        {CodePage::Cp852, "Łódź Žluť Größe", "\x9D\xA2" "d\xAB \xA6lu\x9C Gr\x94\xE1" "e"},
        {CodePage::Cp437, "März ¥ ½", "M\x84rz \x9D \xAB"},
        {CodePage::Cp865, "Øre Ærø", "\x9Dre \x92r\x9B"},
        {CodePage::Cp1251, "Март", "\xCC\xE0\xF0\xF2"},
    };
    for (const auto& c : cases) {
        // Each pair is checked in both directions under the same page.
        EXPECT_EQ(xbase::FromUtf8(c.text, c.page), c.stored) << c.text;
        EXPECT_EQ(xbase::ToUtf8(c.stored, c.page), c.text) << c.text;
    }
}

TEST(CodePages, CharacterTheCodePageLacksIsNamed)
{
    std::string stored;
    std::string unstorable;
    EXPECT_FALSE(xbase::FromUtf8Exactly("Größe €", CodePage::Cp437, stored, unstorable));
    EXPECT_EQ(unstorable, "€");
    // The second call overwrites unstorable, which then holds Ł, the first letter Cp1252 lacks.
    EXPECT_FALSE(xbase::FromUtf8Exactly("Łódź", CodePage::Cp1252, stored, unstorable));
    EXPECT_EQ(unstorable, "Ł");
    // The lossy form of the same text turns Ł and ź into '?' and stores ó as its page byte.
    EXPECT_EQ(xbase::FromUtf8("Łódź", CodePage::Cp1252), "?\xF3" "d?");
}

} // namespace
