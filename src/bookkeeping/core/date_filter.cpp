/*
 * Builds a dBASE filter expression over Datum from two date texts, with a German text describing
 * the range, and sets or clears that filter on an open table. ApplyDateFilter tests the range by
 * moving to the top and undoes a range that holds nothing.
 */
#include "bookkeeping/core/date_filter.h"

#include "bookkeeping/core/reading_dates.h"

namespace bookkeeping {

namespace {

std::string DateBound(const char* comparison, const std::string& dateText)
{
    return std::string("Datum ") + comparison + " CtoD(\"" + dateText + "\")";
}

} // namespace

std::optional<DateFilter> BuildDateFilter(const std::string& fromText, const std::string& toText)
{
    const bool from = DayNumberOf(fromText).has_value();
    const bool to = DayNumberOf(toText).has_value();
    if (from && to)
        return DateFilter{DateBound(">=", fromText) + " .and. " + DateBound("<=", toText),
                          "vom: " + fromText + " - bis: " + toText};
    if (from)
        return DateFilter{DateBound(">=", fromText), "vom: " + fromText + " - bis: letzte Ablesung"};
    if (to)
        return DateFilter{DateBound("<=", toText), "von: erster Ablesung - bis: " + toText};
    return std::nullopt;
}

bool ApplyDateFilter(xbase::TTzODbf& table, const std::string& expression)
{
    // Taken before the filter moves the pointer, so an empty range can return here; a number
    // outside 1..RecCount falls back to the last record.
    const std::int32_t recNo = table.RecNo();
    table.SetFilterTo(expression);
    table.GoTop();
    if (!table.dEOF())
        return true;
    table.SetFilterTo("");
    if (recNo >= 1 && recNo <= table.RecCount())
        table.Go(recNo);
    else
        table.GoBottom();
    return false;
}

void RemoveDateFilter(xbase::TTzODbf& table)
{
    table.SetFilterTo("");
    table.GoBottom();
}

} // namespace bookkeeping
