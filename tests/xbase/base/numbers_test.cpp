/*
 * Checks how numbers become text and back under the engine's form setting, and how they are
 * rounded. NumberToText and TextToNumber follow the form chosen with SetDateForm: without a call
 * in the test they use a comma for the decimal point, and forms 0 and 8 use a dot.
 * RecordTextToNumber reads field text the same way under every form. RoundHalfAway and
 * RoundToDecimals are pinned at ties and at values whose binary form lies just below a tie.
 */
#include "xbase/base/numbers.h"

#include "support/engine_state_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Numbers = testsupport::EngineTest;

// The width is a minimum that pads with blanks and never cuts: 123456.78 at width 4 gives all nine
// characters. Ties round away from zero, so 2.5 gives "3" and -2.5 gives "-3". -0.001 shown with
// two decimals gives "0,00" without a sign, and NaN fills the width with stars.
TEST_F(Numbers, NumberToTextInGermanForm)
{
    const struct {
        double value;
        int width;
        int decimals;
        const char* text;
    } cases[] = {
        {-3.5, 1, 2, "-3,50"},
        {12.5, 1, 2, "12,50"},
        {12.5, 8, 2, "   12,50"},
        {123456.78, 4, 2, "123456,78"},
        {2.5, 5, 0, "    3"},
        {-2.5, 1, 0, "-3"},
        {-0.001, 1, 2, "0,00"},
        {1.005, 1, 2, "1,01"},
        {98.445, 1, 2, "98,45"},
        {0.125, 1, 2, "0,13"},
        {49.32, 12, 2, "       49,32"},
        {1234.5678, 10, 3, "  1234,568"},
        {7, 4, 0, "   7"},
        {std::numeric_limits<double>::quiet_NaN(), 4, 2, "****"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xbase::NumberToText(c.value, c.width, c.decimals), c.text) << c.value;
}

TEST_F(Numbers, DecimalPointFollowsTheForm)
{
    // Forms 0 and 8 switch the decimal point to a dot; the earlier test shows a comma when no form
    // has been set.
    xbase::SetDateForm(0);
    EXPECT_EQ(xbase::NumberToText(12.5, 1, 2), "12.50");
    xbase::SetDateForm(8);
    EXPECT_EQ(xbase::NumberToText(-3.5, 6, 1), "  -3.5");
}

TEST_F(Numbers, IntegerToText)
{
    // Padded on the left to the width; a longer number is kept whole, so 123456 at width 3 gives
    // six digits.
    EXPECT_EQ(xbase::IntToText(42, 5), "   42");
    EXPECT_EQ(xbase::IntToText(-42, 1), "-42");
    EXPECT_EQ(xbase::IntToText(123456, 3), "123456");
}

TEST_F(Numbers, TextToNumberReadsTheEngineForm)
{
    // Under form 5, "1.234,50" reads the dot as a group separator, yet "12.50" still gives 12.5.
    // Empty, blank and non-numeric text give 0. Form 0 accepts a leading "$ " and comma groups,
    // and form 8 accepts a blank as a group separator.
    const struct {
        int form;
        const char* text;
        double value;
    } cases[] = {
        {5, "-3,50", -3.5},     {5, "  12,50", 12.5},   {5, "1.234,50", 1234.5},
        {5, "+12", 12},         {5, "", 0},             {5, "   ", 0},
        {5, "1.234.567", 1234567}, {5, "12.50", 12.5},  {5, "abc", 0},
        {0, "1,234.50", 1234.5}, {0, "-0.25", -0.25},   {0, "$ 12.00", 12},
        {8, "1 234.5", 1234.5}, {3, "7,125", 7.125},
    };
    for (const auto& c : cases) {
        xbase::SetDateForm(c.form);
        EXPECT_DOUBLE_EQ(xbase::TextToNumber(c.text), c.value) << "form " << c.form << " " << c.text;
    }
}

TEST_F(Numbers, TextToNumberInvertsNumberToText)
{
    for (const int form : {0, 5, 8}) {
        xbase::SetDateForm(form);
        for (const double value : {0.0, 12.5, -3.5, 1234567.89, 0.01, -98.45}) {
            // Exact equality, not a tolerance: at width 12 and two decimals each value must come
            // back bit for bit in every form.
            EXPECT_EQ(xbase::TextToNumber(xbase::NumberToText(value, 12, 2)), value)
                << "form " << form << " " << value;
        }
    }
}

TEST_F(Numbers, RecordTextIgnoresTheEngineForm)
{
    // Field text always uses a dot whatever the form. A field of stars or blanks reads as 0, and a
    // leading '+' is accepted.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"   12.50", 12.5}, {"1234.567", 1234.567}, {"  -0.5", -0.5}, {"        ", 0},
        {"", 0},           {"*****", 0},           {"  42", 42},      {" +7.25", 7.25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xbase::RecordTextToNumber(c.text), c.value) << '"' << c.text << '"';
}

// NaN gives 0 and 1e30 saturates at the largest long. 0.49999999999999994, the largest double
// below 0.5, must give 0: adding 0.5 to it rounds up to exactly 1.0 in double arithmetic.
TEST(Rounding, HalfAwayFromZero)
{
    const struct {
        double x;
        long rounded;
    } cases[] = {
        {0, 0},  {2.5, 3},  {-2.5, -3}, {2.4999, 2}, {-2.4999, -2},
        {0.5, 1}, {-0.5, -1}, {0.49999999999999994, 0}, {1e30, std::numeric_limits<long>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xbase::RoundHalfAway(c.x), c.rounded) << c.x;
}

// Cases whose binary form lies just below the half cent, where rounding the product
// value * 100 gives the wrong cent.
TEST(Rounding, ToDecimalsAsABookkeeperCounts)
{
    const struct {
        double value;
        int decimals;
        double rounded;
    } cases[] = {
        {98.445, 2, 98.45},      {1.005, 2, 1.01},        {-1.005, 2, -1.01},
        {2.675, 2, 2.68},        {0.125, 2, 0.13},        {1.0049999, 2, 1.0},
        {1234567.895, 2, 1234567.9}, {0.0049, 2, 0.0},    {0.005, 2, 0.01},
        {123.456, 0, 123.0},     {-0.5, 0, -1.0},         {49.32, 2, 49.32},
        {0.1 + 0.2, 2, 0.3},     {1.0 / 3.0, 4, 0.3333},  {8.345, 2, 8.35},
        {1e20, 2, 1e20},         {0.0, 2, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xbase::RoundToDecimals(c.value, c.decimals), c.rounded)
            << c.value << " to " << c.decimals;
    // A negative value that rounds to zero must give +0, not -0, so that formatting does not print
    // "-0,00".
    EXPECT_FALSE(std::signbit(xbase::RoundToDecimals(-0.001, 2)));
}

} // namespace
