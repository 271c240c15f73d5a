// forecast: the balance expected at the end of the billing year, as the entry tab shows it.

#include "bookkeeping/core/amount_text.h"
#include "bookkeeping/core/forecast.h"
#include "bookkeeping/core/recalc_file.h"
#include "tools/cli_error.h"
#include "tools/command_args.h"
#include "tools/commands.h"
#include "xbase/base/calendar.h"
#include "xbase/base/dates.h"
#include "xbase/component/vudiv_error.h"

namespace pelumo_db {

namespace {

// Turns an eight-digit text of year, month and day into the engine's day number, or ends with a
// usage error.
long DayOfStoredDate(const std::string& text)
{
    using xbase::calendar::ParseDigits;
    long year = 0, month = 0, day = 0;
    // The text must be exactly 8 characters, split 4, 2 and 2, each part digits, and the three
    // values must form a real calendar day.
    const bool valid = text.size() == 8 && ParseDigits(text.substr(0, 4), year) &&
                       ParseDigits(text.substr(4, 2), month) && ParseDigits(text.substr(6, 2), day) &&
                       xbase::calendar::IsValidYmd(year, static_cast<int>(month), static_cast<int>(day));
    if (!valid)
        throw UsageError("--date erwartet ein Datum als JJJJMMTT, nicht \"" + text + "\".");
    return xbase::DayNumber(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

void PrintForecast(const bookkeeping::Forecast& forecast, std::ostream& out)
{
    // The summary line comes first, then the days ahead, consumption per day, expected count, cost
    // and payments, one per line.
    out << bookkeeping::ForecastLine(forecast) << '\n'
        << "Tage ab der letzten Ablesung: " << forecast.daysAhead << '\n'
        << "Verbrauch pro Tag: " << bookkeeping::AmountText(forecast.consumptionPerDay) << '\n'
        << "erwarteter Zählerstand: " << forecast.expectedCount << '\n'
        << "Kosten: " << bookkeeping::AmountText(forecast.cost) << '\n'
        << "Zahlungen: " << bookkeeping::AmountText(forecast.paid) << '\n';
}

} // namespace

int ForecastCommand(const Args& args, std::ostream& out)
{
    CommandArgs a("forecast", args, {{}, {"--date"}, {}});
    a.expectPositional(1, 1);
    // Without --date, ForecastOf gets an empty day.
    std::optional<long> day;
    if (a.has("--date"))
        day = DayOfStoredDate(a.value("--date"));

    xbase::TTzDbf table;
    std::string message;
    bookkeeping::ForecastOutcome outcome;
    // An EVudivError while opening the file or computing the forecast becomes a data error with
    // exit code 1.
    try {
        if (!bookkeeping::OpenReadingFile(table, a.at(0), message))
            throw DataError(message);
        outcome = bookkeeping::ForecastOf(table, day);
    } catch (const xbase::EVudivError& error) {
        throw DataError(error.what());
    }
    // An outcome without a forecast is reported with the reason given by ForecastOf.
    if (!outcome.forecast)
        throw DataError("Keine Prognose: " + outcome.reason);
    PrintForecast(*outcome.forecast, out);
    return 0;
}

} // namespace pelumo_db
