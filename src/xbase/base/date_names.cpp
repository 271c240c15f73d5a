// Day and month names in the language of the current date form, in the stored code page.

#include "xbase/base/codepage.h"
#include "xbase/base/dates.h"

#include <array>
#include <string>

namespace xbase {

namespace {

// The blank name for an out-of-range number is always ten wide, whatever the language's own widths
// are.
constexpr std::size_t kEmptyNameWidth = 10;

struct Language {
    std::array<const char*, 7> days;     // Sunday first, UTF-8
    std::array<const char*, 12> months;  // UTF-8
    // Every name is brought to exactly these widths, counted in stored bytes. German "Donnerstag"
    // fills its 10, and Russian "Воскресенье" fills its 11.
    std::size_t dayWidth;
    std::size_t monthWidth;
    CodePage codePage;
};

const Language kEnglish{
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    9, 9, CodePage::Cp850};

const Language kItalian{
    {"Domenica", "Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato"},
    {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto",
     "Settembre", "Ottobre", "Novembre", "Dicembre"},
    9, 9, CodePage::Cp850};

const Language kFrench{
    {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"},
    {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre",
     "Octobre", "Novembre", "Décembre"},
    8, 9, CodePage::Cp850};

const Language kGerman{
    {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
    {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
     "Oktober", "November", "Dezember"},
    10, 9, CodePage::Cp850};

const Language kSpanish{
    {"Domingo", "Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado"},
    {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
     "Octubre", "Noviembre", "Diciembre"},
    9, 10, CodePage::Cp850};

const Language kRussian{
    {"Воскресенье", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"},
    {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь",
     "Октябрь", "Ноябрь", "Декабрь"},
    11, 8, CodePage::Cp866};

// Forms 4 and 7 both give French, and any form not listed gives English.
const Language& LanguageOfForm(int form)
{
    switch (form) {
    case 3: return kItalian;
    case 4:
    case 7: return kFrench;
    case 5: return kGerman;
    case 6: return kSpanish;
    case 8: return kRussian;
    default: return kEnglish;
    }
}

const Language& CurrentLanguage()
{
    return LanguageOfForm(DateForm());
}

// The conversion comes before the resize, so the width counts code-page bytes, one per character.
// "März" is 4 bytes here, not 5 as in UTF-8, and gets five blanks to reach 9. The resize also
// cuts, so a name longer than its width would lose its end.
std::string StoredName(const char* utf8Name, std::size_t width, CodePage codePage)
{
    std::string stored = xbase::FromUtf8(utf8Name, codePage);
    stored.resize(width, ' ');
    return stored;
}

// This reads back with the code page of the language current now, so a stored name converts
// correctly only while the same date form is still set.
std::string ToUtf8(const std::string& stored)
{
    return xbase::ToUtf8(stored, CurrentLanguage().codePage);
}

std::string EmptyName()
{
    return std::string(kEmptyNameWidth, ' ');
}

} // namespace

std::string WeekdayNameOfDay(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return EmptyName();
    const Language& language = CurrentLanguage();
    // The days array starts with Sunday, so weekday 1 is Sunday at index 0.
    return StoredName(language.days[weekday - 1], language.dayWidth, language.codePage);
}

std::string MonthNameOfMonth(int month)
{
    if (month < 1 || month > 12)
        return EmptyName();
    const Language& language = CurrentLanguage();
    return StoredName(language.months[month - 1], language.monthWidth, language.codePage);
}

std::string WeekdayName(std::string_view dateText)
{
    // Any number WeekdayNumber returns outside 1..7 gives the ten-blank name instead of a day.
    return WeekdayNameOfDay(WeekdayNumber(dateText));
}

std::string MonthName(std::string_view dateText)
{
    return MonthNameOfMonth(MonthOf(dateText));
}

std::string WeekdayNameUtf8(std::string_view dateText)
{
    // The UTF-8 result keeps the padding blanks of the stored name.
    return ToUtf8(WeekdayName(dateText));
}

std::string MonthNameUtf8(std::string_view dateText)
{
    return ToUtf8(MonthName(dateText));
}

} // namespace xbase
