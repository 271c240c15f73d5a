// The loose reading of typed dates with every message, in both wordings.

#include "controls/ez_date_parse.h"
#include "qstring_printer.h"
#include "support/engine_settings.h"

#include <gtest/gtest.h>

using pelumo::EzDateMessages;
using pelumo::TEzDateOrder;

namespace {

// The fixed today fills in what the text leaves out: "3.4" becomes 1998-04-03, and "7" with
// nothing required becomes 1998-06-07, taking month and year from here.
const QDate kToday(1998, 6, 15);

// One typed text, the order its parts are read in, the bits of fdr_Month, fdr_Day and fdr_Year
// that must be typed, and the expected outcome.
struct DateCase {
    const char* text;
    TEzDateOrder order;
    unsigned required;
    const char* expected;   // "yyyy-MM-dd" or the message
};

constexpr unsigned kMonthDay = pelumo::fdr_Month | pelumo::fdr_Day;
// With the year required too, a text giving only day and month is refused as a whole date, as
// "3.4" shows.
constexpr unsigned kAll = kMonthDay | pelumo::fdr_Year;
constexpr auto DMY = TEzDateOrder::fdo_DMY;

class EzDateParseTest : public testsupport::PinnedEngineTest,
                        public ::testing::WithParamInterface<DateCase> {};

// Folds a parse into one comparable string: the ISO date when ok, otherwise the message. A case
// expecting a date then fails visibly when it gets a message, and the other way round.
QString Outcome(const pelumo::EzDateParse& parse)
{
    return parse.ok ? parse.date.toString(Qt::ISODate) : parse.message;
}

TEST_P(EzDateParseTest, EnglishWording)
{
    const DateCase& c = GetParam();
    const auto parse = pelumo::ParseEzDate(QString::fromUtf8(c.text), c.order, c.required, kToday,
                                           EzDateMessages::English());
    EXPECT_EQ(Outcome(parse), QString::fromUtf8(c.expected)) << c.text;
}

// A part that is wrong is quoted upper-cased in the message ("x" as "X"). A month may be a name in
// either language ("jan", "DEZ"). The short years 98 and 5 give 1998 and 1905, and text after a
// complete date is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, EzDateParseTest,
    ::testing::Values(
        DateCase{"1.2.98", DMY, kMonthDay, "1998-02-01"},
        DateCase{"1.2.5", DMY, kMonthDay, "1905-02-01"},
        DateCase{"15 jan 1998", DMY, kMonthDay, "1998-01-15"},
        DateCase{"15-DEZ-97", DMY, kMonthDay, "1997-12-15"},
        DateCase{"15", DMY, kMonthDay, "Invalid Date \"15\""},
        DateCase{"3.1998", DMY, pelumo::fdr_Month, "Invalid Month \"1998\""},
        DateCase{"31.02.1998", DMY, kMonthDay, "Invalid Date \"31.02.1998\""},
        DateCase{"32.1.98", DMY, kMonthDay, "Invalid Day \"32\""},
        DateCase{"x.1.98", DMY, kMonthDay, "Invalid Day \"X\""},
        DateCase{"1.xyz.98", DMY, kMonthDay, "Invalid Month \"XYZ\""},
        DateCase{"1.2.zz", DMY, kMonthDay, "Invalid Year \"ZZ\""},
        DateCase{"3.4", DMY, kMonthDay, "1998-04-03"},
        DateCase{"3.4", DMY, kAll, "Invalid Date \"3.4\""},
        DateCase{"12/31/1999", TEzDateOrder::fdo_MDY, kMonthDay, "1999-12-31"},
        DateCase{"2001-05-07", TEzDateOrder::fdo_YMD, kAll, "2001-05-07"},
        DateCase{"7", TEzDateOrder::fdo_DMY, 0, "1998-06-07"},
        DateCase{"1.2.1998 extra 5", DMY, kMonthDay, "1998-02-01"}));

TEST(EzDateParseGerman, GermanWordingOfEveryMessage)
{
    // Pins the engine settings, as the fixture does for the cases above, before any German parse.
    testsupport::PinEngineSettings();
    const auto german = [](const char* text, unsigned required) {
        return pelumo::ParseEzDate(QString::fromUtf8(text), DMY, required, kToday, EzDateMessages::German())
            .message;
    };
    EXPECT_EQ(german("", kAll), QStringLiteral("Falsche Datum \"\""));
    EXPECT_EQ(german("15", kAll), QStringLiteral("Falsches Datum \"15\""));
    EXPECT_EQ(german("15.3", kAll), QStringLiteral("Falsches Datum \"15.3\""));
    EXPECT_EQ(german("x.3.98", kAll), QStringLiteral("Falscher Tag \"X\""));
    EXPECT_EQ(german("1.13.98", kAll), QStringLiteral("Falscher Monat \"13\""));
    EXPECT_EQ(german("1.3.x", kAll), QStringLiteral("Falsches Jahr \"X\""));
    // 1999 has no 29 February, so the whole text is quoted rather than one part.
    EXPECT_EQ(german("29.02.1999", kAll), QStringLiteral("Falsches Datum \"29.02.1999\""));
}

TEST(EzDateParseGerman, MonthNamesAreTheEnginesGermanNames)
{
    testsupport::PinEngineSettings();
    // at(2) is the third month, since the list is zero-based.
    EXPECT_EQ(pelumo::EngineMonthNames().at(2), QString::fromUtf8("März"));
    const auto parse = pelumo::ParseEzDate("1 okt 2001", DMY, kMonthDay, kToday, EzDateMessages::German());
    EXPECT_EQ(parse.date, QDate(2001, 10, 1));
    EXPECT_EQ(pelumo::EngineDateOrder(), TEzDateOrder::fdo_DMY);
}

} // namespace
