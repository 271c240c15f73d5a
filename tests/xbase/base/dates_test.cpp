/*
 * Tests the engine's date functions under changing form and century settings. These cover reading
 * typed texts into a normalised month/day/year text and into year, month and day, and converting
 * between day numbers, the eight-character stored form and display text. Also covered are date
 * differences with their error reports, weekday and month names, and the parts of a date. Day
 * numbers count so that 01.01.2000 is 2451545, with Julian calendar days before 15.10.1582. A
 * blank or invalid date becomes 0 as a number and eight spaces in stored form.
 */
#include "xbase/base/dates.h"

#include "support/engine_state_guard.h"
#include "xbase/base/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Dates = testsupport::EngineTest;

TEST_F(Dates, NormalisingFollowsFormCenturyAndEpoch)
{
    const struct {
        int form;
        bool century;
        std::string text;
        std::string normalized;
    } cases[] = {
        {5, true, "1.3.01", "03/01/2001"},
        {5, true, "31.12.99", "12/31/1999"},
        {5, true, "01.01.69", "01/01/2069"},
        {5, true, "01.01.70", "01/01/1970"},
        {5, true, "01.03.2001", "03/01/2001"},
        {5, true, " 1. 3. 201", "03/01/0201"},
        {5, true, "01/03/2001", "03/01/2001"},
        {5, true, "  .  .    ", "  /  /    "},
        {5, false, "  .  .  ", "  /  /  "},
        {5, false, "1.3.01", "03/01/01"},
        {5, true, "01.03.2001XYZ", "03/01/2001"},
        {5, true, std::string("1.3.01\0 9", 9), "03/01/2001"},
        {5, true, "20010301", "20010301"},
        {0, true, "3/1/01", "03/01/2001"},
        {1, true, "2001.03.01", "03/01/2001"},
        {1, true, "01.3.1", "03/01/2001"},
        {3, true, "1-3-2001", "03/01/2001"},
    };
    // With century off a two-digit year stays two digits. With it on, the year moves by the epoch:
    // in these cases 69 becomes 2069 and 70 stays 1970. Trailing letters and anything after an
    // embedded zero are ignored, and a text without separators comes back unchanged.
    for (const auto& c : cases) {
        xbase::SetDateForm(c.form);
        xbase::SetCentury(c.century);
        EXPECT_EQ(xbase::NormalizeDate(c.text), c.normalized) << "form " << c.form << " " << c.text;
    }
}

TEST_F(Dates, TwoDigitYearWithoutCenturyStillGetsItsEpochCentury)
{
    xbase::SetCentury(false);
    int year = 0, month = 0, day = 0;
    // Even with century off, the year comes back as a full year, placed by the epoch.
    ASSERT_TRUE(xbase::DateTextToYmd("05.03.01", year, month, day));
    EXPECT_EQ(year, 2001);
    EXPECT_EQ(month, 3);
    EXPECT_EQ(day, 5);
    EXPECT_EQ(xbase::YearOf("05.03.85"), 1985);
}

TEST_F(Dates, ValidityOfDateTexts)
{
    // The text 1.1.1 is valid, so one-digit parts and year 1 are accepted. Year 0000 and texts
    // without separators are not.
    for (const char* valid : {"29.02.2000", "29.02.2004", "31.12.1999", "1.1.1"})
        EXPECT_TRUE(xbase::IsValidDateText(valid)) << valid;
    for (const char* invalid :
         {"29.02.1900", "29.02.2001", "31.04.2001", "00.01.2001", "01.13.2001", "01.00.2001",
          "  .  .    ", "", "ab.cd.efgh", "01.03.0000", "20010301"})
        EXPECT_FALSE(xbase::IsValidDateText(invalid)) << invalid;
}

TEST_F(Dates, DayNumbersOfKnownDates)
{
    EXPECT_EQ(xbase::DayNumber(2000, 1, 1), 2451545);
    // 04.10.1582 and 15.10.1582 are consecutive day numbers, so the ten skipped dates have none.
    EXPECT_EQ(xbase::DayNumber(1582, 10, 15), 2299161);
    EXPECT_EQ(xbase::DayNumber(1582, 10, 4), 2299160);  // the day before, in the Julian calendar
    EXPECT_EQ(xbase::StoredDateToDayNumber("20000101"), 2451545);
    // 01.01.0001 has a day number, while the stored year 0000 gives 0 below.
    EXPECT_EQ(xbase::StoredDateToDayNumber("00010101"), 1721426);
    EXPECT_EQ(xbase::DateToJulian("01.01.2000"), 2451545);
}

TEST_F(Dates, StoredDatesThatAreNoDatesGiveZero)
{
    // Blanks, impossible dates, a wrong length and inner separators all give 0.
    for (const char* stored : {"        ", "20010229", "20011301", "20010100", "2001030", "2001-3-1",
                               "00000101", ""})
        EXPECT_EQ(xbase::StoredDateToDayNumber(stored), 0) << '"' << stored << '"';
}

// Both day-number rules and the stored form agree on every date from the calendar reform
// to the last storable day, also beyond the year 4000 (31.12.9999 typed in is 99991231).
TEST_F(Dates, BothRulesAndStoredFormAgreeAfter1582)
{
    // Stepping by 13 days keeps the loop short while the visited dates drift across months and
    // years up to 31.12.9999.
    const long first = xbase::DayNumber(1582, 10, 15);
    const long last = xbase::DayNumber(9999, 12, 31);
    for (long dayNumber = first; dayNumber <= last; dayNumber += 13) {
        // Each day number goes to stored form, back to a day number, and through DayNumber from
        // its own digits; ASSERT stops at the first mismatch.
        const std::string stored = xbase::DayNumberToDtos(dayNumber);
        ASSERT_EQ(xbase::StoredDateToDayNumber(stored), dayNumber) << stored;
        const int year = std::stoi(stored.substr(0, 4));
        const int month = std::stoi(stored.substr(4, 2));
        const int day = std::stoi(stored.substr(6, 2));
        ASSERT_EQ(xbase::DayNumber(year, month, day), dayNumber) << stored;
    }
    EXPECT_EQ(xbase::DayNumberToDtos(xbase::DayNumber(2000, 2, 29)), "20000229");
    // 2100 is no leap year, so the day before 01.03.2100 is 28.02.
    EXPECT_EQ(xbase::DayNumberToDtos(xbase::DayNumber(2100, 3, 1) - 1), "21000228");
    EXPECT_EQ(xbase::DayNumberToDtos(xbase::DayNumber(4000, 3, 1)), "40000301");
    EXPECT_EQ(xbase::StoredDateToDayNumber("99991231"), xbase::DayNumber(9999, 12, 31));
}

TEST_F(Dates, DayNumbersWithoutStoredFormGiveTheEmptyDate)
{
    EXPECT_EQ(xbase::DayNumberToDtos(0), "        ");
    EXPECT_EQ(xbase::DayNumberToDtos(-5), "        ");
    EXPECT_EQ(xbase::DayNumberToDtos(xbase::StoredDateToDayNumber("99991231")), "99991231");
    // One day past 31.12.9999 has no stored form and gives eight spaces, like 0 and negative
    // numbers.
    EXPECT_EQ(xbase::DayNumberToDtos(xbase::StoredDateToDayNumber("99991231") + 1), "        ");
    EXPECT_EQ(xbase::DayNumberToDateText(0), "  .  .    ");
    EXPECT_EQ(xbase::DayNumberToDateText(2451545), "01.01.2000");
}

TEST_F(Dates, RecordToDateTextInEveryForm)
{
    const struct {
        int form;
        bool century;
        const char* stored;
        const char* text;
    } cases[] = {
        {5, true, "20010301", "01.03.2001"},  {5, false, "20010301", "01.03.01"},
        {0, true, "20010301", "03/01/2001"},  {1, true, "20010301", "2001.03.01"},
        {1, false, "20010301", "01.03.01"},   {2, true, "20010301", "01/03/2001"},
        {3, true, "20010301", "01-03-2001"},  {8, true, "19991231", "31.12.1999"},
        {5, true, "        ", "  .  .    "},  {5, false, "        ", "  .  .  "},
        {3, false, "        ", "  -  -  "},   {1, true, "        ", "    .  .  "},
        {5, true, "2001AB01", "  .  .    "},  {5, true, "2001030", "  .  .    "},
    };
    for (const auto& c : cases) {
        xbase::SetDateForm(c.form);
        xbase::SetCentury(c.century);
        EXPECT_EQ(xbase::DtosToDateText(c.stored), c.text) << "form " << c.form << " " << c.stored;
        // Only blank or valid texts are written back, because an invalid stored value reads as the
        // empty text and could not return its own bytes.
        if (c.stored[0] == ' ' || xbase::IsValidDateText(c.text)) {
            EXPECT_EQ(xbase::DateTextToDtos(c.text), c.stored) << "form " << c.form << " " << c.text;
        }
    }
}

TEST_F(Dates, AnyBlankOrInvalidDateTextIsStoredAsTheEmptyDate)
{
    for (const char* text : {"  /  /  ", "  /  /    ", "  -  -  ", "  .  .    ", "    .  .  ", "",
                             "        ", "31.02.2001", "xx.yy.zzzz"})
        EXPECT_EQ(xbase::DateTextToDtos(text), "        ") << '"' << text << '"';
    // A short text with a two-digit year still stores the full year.
    EXPECT_EQ(xbase::DateTextToDtos("1.3.01"), "20010301");
}

TEST_F(Dates, DateDifferences)
{
    // An earlier error is planted so that a successful DateDiff is seen to reset the error code to
    // 0.
    xbase::ReportError(2, "earlier");
    // The first date minus the second: February 2000 has 29 days and February 2001 has 28.
    EXPECT_EQ(xbase::DateDiff("01.03.2000", "01.02.2000"), 29);
    EXPECT_EQ(xbase::LastErrorCode(), 0);
    EXPECT_EQ(xbase::DateDiff("01.03.2001", "01.02.2001"), 28);
    EXPECT_EQ(xbase::DateDiff("01.02.2001", "01.03.2001"), -28);
    EXPECT_EQ(xbase::DateDiff("01.01.2001", "31.12.2000"), 1);
}

TEST_F(Dates, DifferenceWithAnEmptyDateReports220)
{
    // An empty date gives 0 and error 220, with the call and both arguments as context.
    EXPECT_EQ(xbase::DateDiff("  .  .    ", "01.02.2001"), 0);
    EXPECT_EQ(xbase::LastErrorCode(), 220);
    EXPECT_EQ(xbase::LastErrorContext(), "[DateDiff(  .  .    ,01.02.2001)]");
}

TEST_F(Dates, InvalidTextForDateToJulianReports220WithUtf8Context)
{
    EXPECT_EQ(xbase::DateToJulian("31.02.2001"), 0);
    EXPECT_EQ(xbase::LastErrorCode(), 220);
    EXPECT_EQ(xbase::LastErrorContext(), "[DateToJulian(31.02.2001)]");
    // The argument is taken as code page 850 bytes and appears as UTF-8 in the error context.
    xbase::DateToJulian("M\x84rz");
    EXPECT_EQ(xbase::LastErrorContext(), "[DateToJulian(März)]");
}

TEST_F(Dates, CtoDReadsFourDigitYearsAndRestoresTheSetting)
{
    xbase::SetCentury(false);
    // Four-digit years are read even with century off, and the setting is unchanged afterwards.
    EXPECT_EQ(xbase::CtoD("01.01.2000"), 2451545);
    EXPECT_EQ(xbase::CtoD("01.01.00"), 2451545);
    EXPECT_FALSE(xbase::Century());
    EXPECT_EQ(xbase::CtoD("  .  .    "), 0);
    EXPECT_EQ(xbase::CtoD("31.02.2001"), 0);
    xbase::SetDateForm(0);
    // Form 0 reads month first, so 01/02/2000 is 2 January.
    EXPECT_EQ(xbase::CtoD("01/02/2000"), xbase::DayNumber(2000, 1, 2));
}

TEST_F(Dates, WeekdayNumbersSundayFirst)
{
    const struct {
        const char* text;
        int weekday;
    } cases[] = {
        {"05.03.2001", 2}, {"01.01.2000", 7}, {"02.01.2000", 1}, {"29.02.2000", 3},
        {"15.10.1582", 6}, {"31.12.1999", 6}, {"  .  .    ", 0}, {"32.01.2000", 0},
    };
    // Sunday is 1 and Saturday 7; blank and impossible dates give 0.
    for (const auto& c : cases)
        EXPECT_EQ(xbase::WeekdayNumber(c.text), c.weekday) << c.text;
}

TEST_F(Dates, PartsOfADateText)
{
    EXPECT_EQ(xbase::DayOf("05.03.2001"), 5);
    EXPECT_EQ(xbase::MonthOf("05.03.2001"), 3);
    EXPECT_EQ(xbase::YearOf("05.03.2001"), 2001);
    EXPECT_EQ(xbase::MonthOf("  .  .    "), 0);
}

TEST_F(Dates, NamesInStoredFormWithTheirLanguageWidth)
{
    const struct {
        int form;
        const char* date;
        std::string weekday;
        std::string month;
    } cases[] = {
        {5, "05.03.2001", "Montag    ", "M\x84rz     "},
        {5, "01.02.2001", "Donnerstag", "Februar  "},
        {4, "07.02.2001", "Mercredi", "F\x82vrier  "},
        {7, "01.08.2001", "Mercredi", "Ao\x96t     "},
        {0, "09/05/2001", "Wednesday", "September"},
        {6, "05.09.2001", "Miercoles", "Septiembre"},
        {3, "05.12.2001", "Mercoledi", "Dicembre "},
        {8, "04.03.2001", "\x82\xAE\xE1\xAA\xE0\xA5\xE1\xA5\xAD\xEC\xA5", "\x8C\xA0\xE0\xE2    "},
        {5, "  .  .    ", "          ", "          "},
    };
    // Names come back in stored bytes, padded to a width that depends on the language; a blank
    // date gives ten spaces.
    for (const auto& c : cases) {
        xbase::SetDateForm(c.form);
        EXPECT_EQ(xbase::WeekdayName(c.date), c.weekday) << "form " << c.form << " " << c.date;
        EXPECT_EQ(xbase::MonthName(c.date), c.month) << "form " << c.form << " " << c.date;
    }
}

TEST_F(Dates, NamesForTheApplicationInUtf8)
{
    // The UTF-8 variants keep the padding measured in characters: März has four letters plus five
    // spaces.
    EXPECT_EQ(xbase::MonthNameUtf8("05.03.2001"), "März     ");
    xbase::SetDateForm(8);
    EXPECT_EQ(xbase::MonthNameUtf8("05.03.2001"), "Март    ");
    EXPECT_EQ(xbase::WeekdayNameUtf8("05.03.2001"), "Понедельник");
}

TEST_F(Dates, NamesByNumberOutsideTheirRangeAreBlank)
{
    // Number 1 is Sunday; 0, 8 and 13 lie outside their range and give ten spaces.
    EXPECT_EQ(xbase::WeekdayNameOfDay(1), "Sonntag   ");
    EXPECT_EQ(xbase::MonthNameOfMonth(12), "Dezember ");
    EXPECT_EQ(xbase::WeekdayNameOfDay(0), "          ");
    EXPECT_EQ(xbase::WeekdayNameOfDay(8), "          ");
    EXPECT_EQ(xbase::MonthNameOfMonth(13), "          ");
}

// Texts read straight where their numbers stand must give the numbers of their normalized
// form, in every date form and either century setting: full-width texts of each separator,
// short parts, mixed or missing separators, letters, texts cut at ten characters.
TEST_F(Dates, DateTextsGiveTheNumbersOfTheirNormalizedForm)
{
    // These texts cover every separator, short parts, mixed or missing separators, letters, an
    // eleven-character text, blanks and numbers out of range.
    const char* const texts[] = {"01.02.2026", "31/12/1999", "07-08-0012", "1.2.2026",   "01.02.26",
                                 "01.02/2026", "01/02.2026", "0a.02.2026", "01.02.20262", "01 .02.2026",
                                 "  .  .    ", "",           "12.31.2026", "2026.02.01", "00.00.0000",
                                 "01..2.2026", "01022026",   "1/2/3",      "99.99.9999", "-1.02.2026"};
    for (int form = 0; form <= 8; ++form) {
        for (const bool century : {false, true}) {
            xbase::SetDateForm(form);
            xbase::SetCentury(century);
            for (const char* text : texts) {
                // The numbers at the places of MM/DD/YYYY, or of MM/DD/YY in the epoch's century.
                const std::string normalized = xbase::NormalizeDate(text);
                // The expected verdict checks no calendar: a normalised text counts as readable
                // whenever it has length 8 or 10 and digits everywhere except the separator places
                // 2 and 5.
                bool expected = normalized.size() == 8 || normalized.size() == 10;
                for (std::size_t i = 0; i < normalized.size(); ++i)
                    expected = expected && (i == 2 || i == 5 || (normalized[i] >= '0' && normalized[i] <= '9'));
                int expectedYear = 0, expectedMonth = 0, expectedDay = 0;
                if (expected) {
                    // The month sits at positions 0–1, the day at 3–4 and the year from 6 on.
                    expectedMonth = std::stoi(normalized.substr(0, 2));
                    expectedDay = std::stoi(normalized.substr(3, 2));
                    expectedYear = std::stoi(normalized.substr(6));
                }
                if (expected && normalized.size() == 8)
                    expectedYear += xbase::Epoch() / 100 * 100 + (expectedYear < xbase::Epoch() % 100 ? 100 : 0);
                int year = -1, month = -1, day = -1;
                const bool read = xbase::DateTextToYmd(text, year, month, day);
                // The read flag must always agree, and the numbers are compared only when both
                // sides call the text readable.
                EXPECT_EQ(read, expected) << text << " form " << form << " century " << century;
                if (read && expected) {
                    EXPECT_EQ(year, expectedYear) << text << " form " << form;
                    EXPECT_EQ(month, expectedMonth) << text << " form " << form;
                    EXPECT_EQ(day, expectedDay) << text << " form " << form;
                }
            }
        }
    }
}

} // namespace
