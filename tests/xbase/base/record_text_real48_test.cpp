// A record's number text goes straight into the 6-byte real or the field integer; it must give
// what the way through a double gives, and the decimal it reports must be the one the bytes stand for.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "xbase/base/numbers.h"
#include "xbase/base/real48.h"
#include "xbase/base/record_number.h"

using namespace xbase;

namespace {

using Bytes = std::array<std::uint8_t, 6>;

Bytes ThroughDouble(const std::string& text)
{
    Bytes bytes{};
    DoubleToReal48(RecordTextToNumber(text), bytes.data());
    return bytes;
}

// Empty when the text's bytes and reported decimal are as they must be, else what differs.
std::string Mismatch(const std::string& text, bool& decimalKnown)
{
    Bytes direct{};
    direct.fill(0xA5);
    const double decimal = RecordTextToReal48(text, direct.data());
    decimalKnown = !std::isnan(decimal);
    if (direct != ThroughDouble(text))
        return "bytes differ for \"" + text + "\"";
    if (decimalKnown) {
        const double searched = Real48ToDecimal(direct.data());
        if (std::memcmp(&decimal, &searched, sizeof decimal) != 0)
            return "decimal " + std::to_string(decimal) + " instead of " + std::to_string(searched) + " for \"" + text + "\"";
    }
    return {};
}

} // namespace

TEST(RecordTextToReal48, EdgeTextsGiveTheBytesOfTheWayThroughADouble)
{
    struct Case {
        const char* text;
        bool decimalKnown;
    };
    const Case cases[] = {
        {"", true},                   {"        ", true},         {"0", true},
        {"-0", true},                 {"  -0.00", true},          {"   12.50", true},
        {"+7", true},                 {" 234.50", true},          {"-987.65", true},
        {"0.05", true},               {"2.675", true},            {"98.445", true},
        {"1099511627775", false},     {"1099511627776", false},   {"1099511627777", false},  // 2^40 - 1, 2^40, 2^40 + 1
        {"2199023255553", false},     {"2199023255554", false},   {"-2199023255558", false}, // 2^41 + 1, 2^41 + 2, -(2^41 + 6): a quarter and two halves of the last bit kept
        {"999999999999999", false},   {"99999999999", true},
        {"12345678901.5", false},     {"1234567890.12", false},   {"1200000000000", true},
        {"0.000000000001", true},     {"3.14159265358979", false}, {"1.", true},
        {".5", true},                 {"-.25", true},             {"*****", false},
        {"12.5  ", false},            {"1234567890123456", false}, {"-", false},
        {"1-2", false},               {"1.2.3", false},           {"  +-3", true},
    };
    for (const Case& c : cases) {
        bool known = false;
        EXPECT_EQ(Mismatch(c.text, known), "");
        EXPECT_EQ(known, c.decimalKnown) << '"' << c.text << '"';
    }
}

// Texts as records hold them and as other programs write them: blanks, signs, any number of
// digits on either side of the point, trailing zeros, and now and then something unreadable.
class RecordTextGenerator {
public:
    std::string next()
    {
        std::string text(static_cast<std::size_t>(below(3)), ' ');
        if (below(4) == 0)
            text += below(2) ? '-' : '+';
        const int digits = 1 + below(17);
        const int point = below(digits + 2) - 1;          // -1: no point
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            const bool zero = below(3) == 0;               // runs of zeros, leading and trailing
            text += static_cast<char>('0' + (zero ? 0 : below(10)));
        }
        if (below(50) == 0)
            text.insert(static_cast<std::size_t>(below(static_cast<int>(text.size()) + 1)), 1,
                        kOdd[static_cast<std::size_t>(below(static_cast<int>(kOdd.size())))]);
        return text;
    }

private:
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    static constexpr std::string_view kOdd = " *+-.eE,x";
    std::mt19937_64 random_{20261212};
};

TEST(RecordTextToReal48, GeneratedTextsGiveTheBytesAndDecimalOfTheWayThroughADouble)
{
    RecordTextGenerator texts;
    int known = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::string text = texts.next();
        bool decimalKnown = false;
        const std::string mismatch = Mismatch(text, decimalKnown);
        ASSERT_EQ(mismatch, "");
        known += decimalKnown ? 1 : 0;
    }
    EXPECT_GT(known, 50000) << "the decimal is told for the common short numbers";
}

TEST(RecordTextToFieldInteger, TextsGiveTheIntegerOfTheWayThroughADouble)
{
    for (const char* text : {"", "  42", "-7", "+12", "1.", "2.5", "-2.5", "2147483647", "2147483648",
                             "-2147483648", "-2147483649", "999999999999999", "*****", "12  ", "-0"})
        EXPECT_EQ(RecordTextToFieldInteger(text), ToFieldInteger(RecordTextToNumber(text))) << '"' << text << '"';
    RecordTextGenerator texts;
    for (int i = 0; i < 200000; ++i) {
        const std::string text = texts.next();
        ASSERT_EQ(RecordTextToFieldInteger(text), ToFieldInteger(RecordTextToNumber(text))) << '"' << text << '"';
    }
}

// The usual digits that end a field of eight or more characters are read eight at a time;
// a character beside the digits in the code table (":" "/", or one with the high bit set)
// anywhere among them must still send the text the general way.
TEST(RecordTextToFieldInteger, DigitsEndingAWideFieldAreReadAtOnceAndTheirNeighboursAreNoDigits)
{
    EXPECT_EQ(RecordTextToFieldInteger("    1234"), 1234);
    EXPECT_EQ(RecordTextToFieldInteger("12345678"), 12345678);
    EXPECT_EQ(RecordTextToFieldInteger("  -1234567"), -1234567);
    EXPECT_EQ(RecordTextToFieldInteger("        0"), 0);
    for (const std::string digits : {"7", "90", "12345", "1234567", "87654321", "-9", "-7654321"}) {
        for (std::size_t width = 8; width <= 10; ++width) {
            const std::string field = std::string(width - std::min(width, digits.size()), ' ') + digits;
            ASSERT_EQ(RecordTextToFieldInteger(field), ToFieldInteger(RecordTextToNumber(field))) << '"' << field << '"';
            for (std::size_t at = width - 8; at < width; ++at) {
                for (const char odd : {':', '/', ' ', '-', '.', '\xb5', '\xb0', 'y'}) {
                    std::string text = field;
                    text[at] = odd;
                    ASSERT_EQ(RecordTextToFieldInteger(text), ToFieldInteger(RecordTextToNumber(text))) << '"' << text << '"';
                }
            }
        }
    }
}
