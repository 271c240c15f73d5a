// Day numbers of reading dates: the program's own form read directly agrees with the
// engine's general conversion, invalid and empty dates count as missing, other forms work.
#include <gtest/gtest.h>

#include "support/engine_settings.h"
#include "views/reading_walk.h"
#include "xbase/base/dates.h"

namespace {

class DayNumberTest : public testsupport::PinnedEngineTest {};

long EngineDayNumber(const std::string& text)
{
    int year = 0, month = 0, day = 0;
    return xbase::DateTextToYmd(text, year, month, day) ? xbase::DayNumber(year, month, day) : 0;
}

TEST_F(DayNumberTest, TheProgramsDateFormAgreesWithTheEngine)
{
    // Covers two leap days, the century years 2100 and 1900 (plain dates here, since neither has a
    // 29 February) and two dates before 2000.
    for (const char* text : {"01.01.2020", "29.02.2020", "31.12.1999", "15.03.1998", "01.03.2100", "28.02.1900"}) {
        EXPECT_EQ(pelumo::DayNumberOfDateText(text), EngineDayNumber(text)) << text;
        EXPECT_GT(pelumo::DayNumberOfDateText(text), 0) << text;
    }
    // From 31.01.2020 to 01.03.2020 is 29 February days plus one, so 30.
    EXPECT_EQ(pelumo::DayNumberOfDateText("01.03.2020") - pelumo::DayNumberOfDateText("31.01.2020"), 30);
}

TEST_F(DayNumberTest, InvalidAndEmptyDatesCountAsMissing)
{
    for (const char* text : {"29.02.2019", "31.04.2020", "00.01.2020", "01.13.2020", "  .  .    ", "", "1a.01.2020"})
        EXPECT_EQ(pelumo::DayNumberOfDateText(text), 0) << "'" << text << "'";
    // A zero day number on either side makes DaysBetween give 0 rather than a span from day zero.
    EXPECT_EQ(pelumo::DaysBetween(0, pelumo::DayNumberOfDateText("01.01.2020")), 0);
    EXPECT_EQ(pelumo::DaysBetween(pelumo::DayNumberOfDateText("01.01.2020"), 0), 0);
}

TEST_F(DayNumberTest, OtherDateFormsGoThroughTheEngine)
{
    xbase::SetDateForm(1);   // American, month first
    // The day number is written out in the current form and read back, so agreement shows that
    // other forms are parsed as they are and not as dd.MM.yyyy.
    const long american = pelumo::DayNumberOfDateText(xbase::DayNumberToDateText(2458900));
    EXPECT_EQ(american, 2458900);
    // With two-digit years the round trip must still land on the same day number, so the century
    // has to come from the engine's settings.
    xbase::SetCentury(false);
    xbase::SetDateForm(5);
    EXPECT_EQ(pelumo::DayNumberOfDateText(xbase::DayNumberToDateText(2458900)), 2458900);
}

TEST(NumberFieldText, NumbersShowAsTheTableWritesThemWithTheEnginesSeparator)
{
    // This is a plain TEST without the fixture, so the settings are pinned by hand before the
    // separator is read.
    testsupport::PinEngineSettings();
    const char separator = xbase::DecimalSeparator();
    // Four decimals keep 0.2512 whole, while zero decimals print no separator at all.
    EXPECT_EQ(pelumo::NumberFieldText(0.2512, 7, 4), std::string("0") + separator + "2512");
    EXPECT_EQ(pelumo::NumberFieldText(19, 2, 0), "19");
    EXPECT_EQ(pelumo::NumberFieldText(7, 4, 0), "7");
}

} // namespace
