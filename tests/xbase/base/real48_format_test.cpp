// The record text of a 6-byte real must not depend on the short cut that skips the search
// for the shortest decimal: it is checked against that search over values at and around
// every kind of rounding tie.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "xbase/base/real48.h"
#include "xbase/base/record_number.h"

using namespace xbase;

namespace {

std::string ByTheShortestDecimal(const std::uint8_t* bytes, int width, int decimals)
{
    return FormatRecordNumber(Real48ToDecimal(bytes), width, decimals);
}

TEST(Real48FormatTest, EqualsTheTextOfTheShortestDecimal)
{
    std::mt19937_64 random(5);
    std::uniform_int_distribution<int> decimalsOf(0, 6);
    std::uniform_int_distribution<int> extraDigits(0, 4);
    std::uniform_int_distribution<int> exponentOf(-8, 14);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    int mismatches = 0;
    for (int i = 0; i < 200000 && mismatches < 10; ++i) {
        const int decimals = decimalsOf(random);
        double value = mantissa(random) * std::pow(10.0, exponentOf(random));
        if (i % 2 == 0) {
            // A decimal with a few digits more than the field keeps: many end in 5, a tie.
            const double scale = std::pow(10.0, decimals + extraDigits(random));
            value = std::round(value * scale) / scale;
        }
        if (i % 3 == 0)
            value = -value;
        std::uint8_t bytes[6];
        DoubleToReal48(value, bytes);
        const std::string expected = ByTheShortestDecimal(bytes, 24, decimals);
        const std::string actual = FormatReal48(bytes, 24, decimals);
        if (actual != expected) {
            ++mismatches;
            ADD_FAILURE() << "value " << value << " decimals " << decimals << ": " << actual << " instead of " << expected;
        }
    }
}

TEST(Real48FormatTest, TiesRoundAsTheyWereEntered)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {{2.675, 2, "  2.68"}, {-2.675, 2, " -2.68"}, {98.445, 2, " 98.45"},
                          {0.125, 2, "  0.13"}, {1234.5, 0, "  1235"}, {0.2512, 4, "0.2512"},
                          {999.995, 2, "******"}, {1e15, 2, "******"}};
    for (const Case& c : cases) {
        std::uint8_t bytes[6];
        DoubleToReal48(c.value, bytes);
        EXPECT_EQ(FormatReal48(bytes, 6, c.decimals), c.text) << c.value;
    }
}

} // namespace
