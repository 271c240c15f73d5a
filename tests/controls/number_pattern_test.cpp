// The number patterns of the numeric edits and the reading of typed numbers, German.

#include "controls/number_pattern.h"

#include <gtest/gtest.h>

namespace {

// A pattern, a value, and the text it shows in German form.
struct FormatCase {
    const char* pattern;
    double value;
    const char* shown;
};

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, ShowsTheValueThroughThePattern)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(pelumo::FormatNumber(QString::fromUtf8(c.pattern), c.value).toStdString(), c.shown)
        << c.pattern << " " << c.value;
}

// Rounding follows the last place: 0.005 shows "0,01", 999.5 under "#,##0" shows "1.000", and
// -0.001 rounds to "0,00" with no sign. "#" places drop zeros, "0" places pad, trailing text such
// as " kWh" is kept, and an empty pattern shows the plain number.
INSTANTIATE_TEST_SUITE_P(
    German, FormatNumberTest,
    ::testing::Values(FormatCase{"#,##0.00", -1234.5, "-1.234,50"}, FormatCase{"#,##0.00", 0, "0,00"},
                      FormatCase{"#,##0.00", 1234567.891, "1.234.567,89"},
                      FormatCase{"#,##0.00", 0.005, "0,01"}, FormatCase{"#,##0.00", -0.001, "0,00"},
                      FormatCase{"#,##", 0, ""}, FormatCase{"#,##", 12345, "12.345"},
                      FormatCase{"#,##0", 999.5, "1.000"}, FormatCase{"#,##0", 12, "12"},
                      FormatCase{"0.##", 3.1, "3,1"}, FormatCase{"0.##", 3, "3"},
                      FormatCase{"000", 7, "007"}, FormatCase{"#0.0# kWh", 2.5, "2,5 kWh"},
                      FormatCase{"", 1234.5, "1234,5"}, FormatCase{"", -2, "-2"}));

struct ParseCase {
    const char* text;
    bool ok;
    double value;
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsDigitsSeparatorAndSign)
{
    const ParseCase& c = GetParam();
    // 99 is the marker that shows a failed read leaves the value untouched.
    double value = 99;
    EXPECT_EQ(pelumo::ParseNumberText(QString::fromUtf8(c.text), value), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(value, c.ok ? c.value : 99) << c.text;
}

// Only a second comma fails. Dots are skipped, any '-' makes the number negative ("1-2" is -12),
// and other characters, or none at all, still read as a number, 0 when no digit is present.
INSTANTIATE_TEST_SUITE_P(
    German, ParseNumberTest,
    ::testing::Values(ParseCase{"12.345,67", true, 12345.67}, ParseCase{"1-2", true, -12},
                      ParseCase{"", true, 0}, ParseCase{"-1.234,50", true, -1234.5},
                      ParseCase{"€ 12,5 ", true, 12.5}, ParseCase{"abc", true, 0},
                      ParseCase{"1,2,3", false, 0}, ParseCase{",5", true, 0.5}));

} // namespace
