// The list's three number forms, with German separators pinned by the test main.
#include <gtest/gtest.h>

#include "views/number_forms.h"
#include "qstring_printer.h"

namespace {

// One amount and the text the money form must show for it.
struct MoneyCase {
    double amount;
    const char* shown;
};

class MoneyFormTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyFormTest, GroupsWithDotsAndWritesTwoDecimalsAfterAComma)
{
    EXPECT_EQ(pelumo::MoneyForm(GetParam().amount), QString::fromUtf8(GetParam().shown));
}

// Rounding is to two decimals: -0.004 becomes 0,00 without a minus, and 999.995 carries into a new
// group as 1.000,00.
INSTANTIATE_TEST_SUITE_P(Amounts, MoneyFormTest,
                         ::testing::Values(MoneyCase{-1234.5, "-1.234,50"}, MoneyCase{0.5, "0,50"},
                                           MoneyCase{0, "0,00"}, MoneyCase{-0.01, "-0,01"},
                                           MoneyCase{-0.004, "0,00"}, MoneyCase{999.995, "1.000,00"},
                                           MoneyCase{1234567.891, "1.234.567,89"},
                                           MoneyCase{-123456.78, "-123.456,78"},
                                           MoneyCase{12.3, "12,30"}));

TEST(NumberForms, GroupedIntegersAndAveragesUseTheLocaleSeparators)
{
    EXPECT_EQ(pelumo::GroupedInteger(12345), QStringLiteral("12.345"));
    EXPECT_EQ(pelumo::GroupedInteger(-1000), QStringLiteral("-1.000"));
    EXPECT_EQ(pelumo::GroupedInteger(7), QStringLiteral("7"));
    EXPECT_EQ(pelumo::GroupedThreeDecimals(8.5), QStringLiteral("8,500"));
    EXPECT_EQ(pelumo::GroupedThreeDecimals(100.0 / 30), QStringLiteral("3,333"));
    // Three decimals are rounded, and the integer part is grouped: 12345.6789 gives 12.345,679.
    EXPECT_EQ(pelumo::GroupedThreeDecimals(12345.6789), QStringLiteral("12.345,679"));
}

// Only the first character decides; 0,00 is no back-payment.
TEST(NumberForms, OnlyALeadingMinusMarksABackPayment)
{
    EXPECT_TRUE(pelumo::IsBackPaymentText(QStringLiteral("-0,01")));
    EXPECT_TRUE(pelumo::IsBackPaymentText(QStringLiteral("-1.234,50")));
    EXPECT_FALSE(pelumo::IsBackPaymentText(QStringLiteral("0,00")));
    EXPECT_FALSE(pelumo::IsBackPaymentText(QStringLiteral("12,00")));
}

} // namespace
