/*
 * Reads every record of a reading table into StoredReading values. The walk runs over the whole
 * file in index order, with screen controls suspended and the filter lifted, and the previous
 * position is restored afterwards.
 */
#include "bookkeeping/core/reading_series.h"

#include "bookkeeping/core/reading_dates.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/table_scopes.h"

namespace bookkeeping {

namespace {

std::string RightTrimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

StoredReading ReadCurrent(xbase::TTzODbf& table)
{
    StoredReading reading;
    // A date that DayNumberOf cannot read is stored as day 0.
    reading.day = DayNumberOf(table.GetDField(field::kDatum)).value_or(0);
    reading.count = table.GetLongField(field::kZaehlNeu);
    reading.tariff = ReadTariff(table);
    reading.currency = RightTrimmed(table.GetCFieldUtf8(field::kWaehrung));
    return reading;
}

} // namespace

std::vector<StoredReading> ReadAllReadings(xbase::TTzODbf& table)
{
    std::vector<StoredReading> readings;
    const SuspendedLinks quiet(table);
    // Taken before the scopes, since KeptPosition alone returns to a record, never to end of file.
    const bool atEnd = table.dEOF();
    {
        // Declared before WholeFile so it is destroyed after it: the filter is put back first,
        // then the record.
        const KeptPosition position(table);
        const WholeFile whole(table);
        for (table.GoTop(); !table.dEOF();) {
            readings.push_back(ReadCurrent(table));
            const std::int32_t from = table.RecNo();
            table.Skip(1);
            if (!table.dEOF() && table.RecNo() == from)
                break;   // a failed read would keep the walk in place
        }
    }
    // A table left at its end after a recalculation stays there for its caller.
    if (atEnd && table.GoBottom() && !table.dEOF())
        table.Skip(1);
    return readings;
}

} // namespace bookkeeping
