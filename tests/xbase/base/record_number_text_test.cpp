// A record number written from its rounded units must give the very bytes of the general
// rule: the value's 15-digit decimal rounded half away from zero, printed in fixed point,
// right-aligned, and the field filled with stars when the text does not fit.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "xbase/base/numbers.h"
#include "xbase/base/real48.h"
#include "xbase/base/record_number.h"

using namespace xbase;

namespace {

std::string ByTheGeneralRule(double value, int width, int decimals)
{
    const std::string stars(static_cast<std::size_t>(std::max(width, 0)), '*');
    if (!std::isfinite(value))
        return stars;
    double rounded = decimals <= 15 ? RoundToDecimals(value, decimals) : value;
    if (rounded == 0.0)
        rounded = 0.0;
    char digits[700];
    const auto result = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, decimals);
    const std::string text(digits, result.ptr);
    if (static_cast<int>(text.size()) > width)
        return stars;
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

struct Case {
    double value;
    int width;
    int decimals;
};

// Amounts as the bookkeeping stores them and the edges of the short cut: ties and their
// neighbours, zero of either sign, the widest texts and one character more, whole numbers
// of integer fields, decimals from 0 to beyond the short cut, and values beyond its range.
const Case kCases[] = {
    {0.0, 10, 2},           {-0.0, 10, 2},          {0.004, 10, 2},        {-0.004, 10, 2},
    {0.005, 10, 2},         {-0.005, 10, 2},        {0.006, 10, 2},        {-0.006, 10, 2},
    {2.675, 10, 2},         {-2.675, 10, 2},        {98.445, 10, 2},       {1.005, 10, 2},
    {12.345, 10, 2},        {12.3449999, 10, 2},    {12.3450001, 10, 2},   {-12.3450001, 10, 2},
    {0.0005, 10, 3},        {1.2345, 10, 3},        {-1.2345, 10, 3},      {1.23449, 10, 3},
    {1234.5, 10, 0},        {-1234.5, 10, 0},       {0.5, 3, 0},           {-0.5, 3, 0},
    {0.49, 3, 0},           {-0.49, 3, 0},          {2147483647, 10, 0},   {-2147483647, 11, 0},
    {-2147483648.0, 10, 0}, {1234567.89, 10, 2},    {9999999.99, 10, 2},   {9999999.995, 10, 2},
    {-999999.99, 10, 2},    {-9999999.99, 10, 2},   {99999.999, 8, 2},     {999.995, 6, 2},
    {0.1, 1, 2},            {5, 0, 0},              {5, -1, 0},            {123.456, 12, 10},
    {0.00000000005, 12, 10}, {0.12345678905, 12, 10}, {1.5, 20, 11},       {1.25, 20, 16},
    {999999999999.4, 16, 0}, {1e12, 16, 0},         {123456789012.345, 20, 2}, {1e15, 20, 2},
    {-1e18, 24, 2},         {1e300, 20, 2},         {0.1 + 0.2, 10, 2},    {1.0 / 3.0, 10, 3},
    {-2.0 / 3.0, 10, 3},    {366.0 / 365.0 * 12.34, 10, 2},
};

TEST(RecordNumberTextTest, EqualsTheGeneralRuleOverTheEdges)
{
    for (const Case& c : kCases) {
        EXPECT_EQ(FormatRecordNumber(c.value, c.width, c.decimals), ByTheGeneralRule(c.value, c.width, c.decimals))
            << c.value << " width " << c.width << " decimals " << c.decimals;
        std::uint8_t bytes[6];
        DoubleToReal48(c.value, bytes);
        EXPECT_EQ(FormatReal48(bytes, c.width, c.decimals),
                  ByTheGeneralRule(Real48ToDecimal(bytes), c.width, c.decimals))
            << "real of " << c.value << " width " << c.width << " decimals " << c.decimals;
    }
}

TEST(RecordNumberTextTest, NotANumberFillsTheFieldWithStars)
{
    EXPECT_EQ(FormatRecordNumber(std::nan(""), 6, 2), "******");
    EXPECT_EQ(FormatRecordNumber(INFINITY, 4, 0), "****");
    EXPECT_EQ(FormatRecordNumber(-INFINITY, 4, 0), "****");
}

// Costs and running sums as a recalculation computes them (consumption at a price per
// unit, a base price for the days, tax), and amounts a tenth of a cent off a tie.
TEST(RecordNumberTextTest, EqualsTheGeneralRuleForComputedAmounts)
{
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> tenthsOfCents(0, 9999);
    std::uniform_int_distribution<int> consumption(-500, 20000);
    std::uniform_int_distribution<int> days(0, 400);
    std::uniform_int_distribution<int> decimalsOf(0, 4);
    double sum = 0;
    int mismatches = 0;
    for (int i = 0; i < 200000 && mismatches < 10; ++i) {
        const double net = tenthsOfCents(random) / 100000.0 * consumption(random) +
                           tenthsOfCents(random) / 10.0 / 365.0 * days(random);
        const double cost = net + net * 19 * 0.01;
        sum += cost;
        const double nearTie = (tenthsOfCents(random) * 10 + 5) / 1000.0 + (i % 3 - 1) * 1e-7;
        const int decimals = decimalsOf(random);
        for (const double value : {cost, sum, -sum, nearTie, -nearTie}) {
            const std::string expected = ByTheGeneralRule(value, 12, decimals);
            const std::string actual = FormatRecordNumber(value, 12, decimals);
            if (actual != expected) {
                ++mismatches;
                ADD_FAILURE() << "value " << value << " decimals " << decimals << ": " << actual << " instead of "
                              << expected;
            }
        }
    }
}

} // namespace
