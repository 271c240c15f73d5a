#pragma once
// Engine-wide date settings and the conversions between the three forms of a date:
// the stored text YYYYMMDD, the display text of the current date form, and the day number.
// Day and month names come in the code page of their language (850, or 866 for Russian).

#include <string>
#include <string_view>

namespace xbase {

// Settings ------------------------------------------------------------------------------
void SetDateForm(int form);          // 0..8; 9 and more set form 0
int DateForm();
void SetCentury(bool fourDigitYears);
bool Century();
void SetEpoch(int year);
int Epoch();
char DecimalSeparator();
char ThousandsSeparator();
int DefaultDecimals();
void SetDefaultDecimals(int decimals);

// Date form for a POSIX locale name such as "de_DE.UTF-8" or "en_US".
int DateFormForLocale(std::string_view localeName);
// Engine start: date form and separators from LC_ALL / LC_TIME / LANG, four-digit years
// off, epoch the first year of the current century.
void InitDateSettingsFromEnvironment();

std::string DisplayMask();           // "dd.MM.yyyy" for form 5 with four-digit years
char DateSeparator();
std::string EmptyDateText();         // of the current form and century setting
std::string EmptyDateText(int form);

// Conversions ---------------------------------------------------------------------------
std::string NormalizeDate(std::string_view text);  // -> "MM/DD/YYYY" (or unchanged)
bool DateTextToYmd(std::string_view text, int& year, int& month, int& day);
long DayNumber(int year, int month, int day);
bool IsValidDateText(std::string_view text);
long DateToJulian(std::string_view text);          // reports 220 for an invalid text
long StoredDateToDayNumber(std::string_view yyyymmdd);
std::string DayNumberToDtos(long dayNumber);       // eight blanks for <= 0
std::string DayNumberToDateText(long dayNumber);   // current form; empty text for <= 0
std::string DtosToDateText(std::string_view yyyymmdd);   // record -> field buffer
std::string DateTextToDtos(std::string_view dateText);   // field buffer -> record
long CtoD(std::string_view text);
long DateDiff(std::string_view first, std::string_view second);

int WeekdayNumber(std::string_view dateText);      // 1 Sunday .. 7 Saturday
int WeekdayNumber(long year, int month, int day);  // of a calendar date, 1 Sunday .. 7 Saturday
int DayOf(std::string_view dateText);
int MonthOf(std::string_view dateText);
int YearOf(std::string_view dateText);
// Stored form (code page of the language), padded with blanks to the language's width.
std::string WeekdayName(std::string_view dateText);
std::string MonthName(std::string_view dateText);
std::string WeekdayNameOfDay(int weekday);         // 1..7
std::string MonthNameOfMonth(int month);           // 1..12
// The same names as UTF-8 for the application.
std::string WeekdayNameUtf8(std::string_view dateText);
std::string MonthNameUtf8(std::string_view dateText);

} // namespace xbase
