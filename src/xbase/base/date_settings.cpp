// The engine-wide national settings: date form, century display, epoch and separators.

#include "xbase/base/dates.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace xbase {

namespace {

// The single record behind every getter and setter below; until InitDateSettingsFromEnvironment or
// a setter runs, it gives form 0, two-digit years, epoch 1900, '.' decimals, ',' grouping and 2
// decimals.
struct DateSettings {
    int form = 0;
    bool century = false;
    int epoch = 1900;
    char decimalSeparator = '.';
    char thousandsSeparator = ',';
    int defaultDecimals = 2;
};

DateSettings& Settings()
{
    // A function-local static is built on first use, so callers from other files' static
    // initialisers still see the defaults.
    static DateSettings settings;
    return settings;
}

int ValidForm(int form)
{
    // Anything outside 0..8, such as 9 or -1, falls back to form 0.
    return form >= 0 && form <= 8 ? form : 0;
}

char SeparatorOfForm(int form)
{
    // Forms 0 and 2 use '/', form 3 uses '-', and forms 1 and 4 to 8 use '.'.
    switch (ValidForm(form)) {
    case 0:
    case 2: return '/';
    case 3: return '-';
    default: return '.';
    }
}

std::string YearMaskPart()
{
    // Reads Century() at call time, so a mask built before SetCentury changes keeps the old year
    // width.
    return Century() ? "yyyy" : "yy";
}

std::string YearBlanks()
{
    // Four or two blanks, matching the width of YearMaskPart, so an empty date is as wide as a
    // filled one.
    return Century() ? "    " : "  ";
}

int CurrentYear()
{
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

std::string LocaleFromEnvironment()
{
    // Checked in POSIX precedence order, and the first non-empty value wins; with none set, the
    // empty result maps to form 0.
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

} // namespace

// The decimal and thousands separators follow the date form, as they did when the engine
// took both from the user's language; so a form chosen later never leaves German dates
// beside English numbers.
void SetDateForm(int form)
{
    DateSettings& settings = Settings();
    settings.form = ValidForm(form);
    switch (settings.form) {
    case 3:
    case 4:
    case 5:
    case 6:
        settings.decimalSeparator = ',';
        settings.thousandsSeparator = '.';
        break;
    case 8:
        settings.decimalSeparator = '.';
        settings.thousandsSeparator = ' ';
        break;
    default:
        settings.decimalSeparator = '.';
        settings.thousandsSeparator = ',';
        break;
    }
}

int DateForm() { return Settings().form; }
void SetCentury(bool fourDigitYears) { Settings().century = fourDigitYears; }
bool Century() { return Settings().century; }
void SetEpoch(int year) { Settings().epoch = year; }
int Epoch() { return Settings().epoch; }
char DecimalSeparator() { return Settings().decimalSeparator; }
char ThousandsSeparator() { return Settings().thousandsSeparator; }
int DefaultDecimals() { return Settings().defaultDecimals; }
void SetDefaultDecimals(int decimals) { Settings().defaultDecimals = decimals; }

int DateFormForLocale(std::string_view localeName)
{
    // For "de_DE.UTF-8", languageEnd is 2, language is "de" and territory is "DE"; "fr_CA@euro"
    // gives territory "CA".
    const std::size_t languageEnd = localeName.find_first_of("_.@");
    const std::string_view language = localeName.substr(0, languageEnd);
    std::string_view territory;
    // A territory follows only '_', so "en.UTF-8" has none and gets form 2.
    if (languageEnd != std::string_view::npos && localeName[languageEnd] == '_') {
        territory = localeName.substr(languageEnd + 1);
        territory = territory.substr(0, territory.find_first_of(".@"));
    }
    if (language == "de")
        return 5;
    if (language == "en")
        return territory == "US" ? 0 : 2;
    if (language == "es")
        return 6;
    if (language == "fr")
        return territory == "CA" ? 7 : 4;
    if (language == "it")
        return 3;
    if (language == "ru")
        return 8;
    return 0;
}

void InitDateSettingsFromEnvironment()
{
    SetDateForm(DateFormForLocale(LocaleFromEnvironment()));
    SetCentury(false);
    // Integer division truncates to the century's first year: 1987 gives 1900.
    SetEpoch(CurrentYear() / 100 * 100);
}

char DateSeparator()
{
    return SeparatorOfForm(DateForm());
}

std::string DisplayMask()
{
    switch (DateForm()) {
    // Only forms 0 to 3 have a layout of their own; forms 4 to 8 share "dd.MM.", which matches
    // their '.' separator.
    case 0: return "MM/dd/" + YearMaskPart();
    case 1: return YearMaskPart() + ".MM.dd";
    case 2: return "dd/MM/" + YearMaskPart();
    case 3: return "dd-MM-" + YearMaskPart();
    default: return "dd.MM." + YearMaskPart();
    }
}

std::string EmptyDateText(int form)
{
    const char sep = SeparatorOfForm(form);
    // Form 1 puts the year first, so the blanks lead: "  .  .  " without century. Form 0 with
    // century gives "  /  /    ".
    if (ValidForm(form) == 1)
        return YearBlanks() + sep + "  " + sep + "  ";
    return std::string("  ") + sep + "  " + sep + YearBlanks();
}

std::string EmptyDateText()
{
    return EmptyDateText(DateForm());
}

} // namespace xbase
