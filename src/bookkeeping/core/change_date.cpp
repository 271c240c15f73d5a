/*
 * Finds where a tariff change date falls among the readings and proposes the meter count for it,
 * and reads the dates and counts at both ends of the file. LocateChangeDate turns the date texts
 * into day numbers and refuses dates before the supplier reading. It then walks the table from the
 * top and stops at the first reading on or after the date. One of three helpers reads the table at
 * that stop and fills a ChangeDatePlace, using InterpolatedCount or EstimatedCount for the count.
 */
#include "bookkeeping/core/change_date.h"

#include <cmath>
#include <optional>

#include "bookkeeping/core/reading_dates.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/table_scopes.h"
#include "xbase/base/numbers.h"

namespace bookkeeping {

std::int32_t InterpolatedCount(long daysIntoPeriod, long periodDays, std::int32_t countBefore,
                               std::int32_t countAfter)
{
    if (periodDays <= 0)
        return countBefore;
    // Example: 10 days into a 30-day period from 1000 to 1300 gives 10 × 300 / 30 = 100, so 1100.
    const double share = static_cast<double>(daysIntoPeriod) * (static_cast<double>(countAfter) - countBefore) /
                         static_cast<double>(periodDays);
    return static_cast<std::int32_t>(xbase::RoundHalfAway(share) + countBefore);
}

std::int32_t EstimatedCount(std::int32_t totalUse, long daysSinceSupplierReading,
                            long daysAfterLastReading, std::int32_t lastCount)
{
    if (daysSinceSupplierReading <= 0)
        return lastCount;
    // Example: 3650 units over 365 days is 10 a day; 15 days after a last count of 5000 gives
    // 5150.
    const double perDay = static_cast<double>(totalUse) / static_cast<double>(daysSinceSupplierReading);
    return static_cast<std::int32_t>(
        xbase::RoundHalfAway(perDay * static_cast<double>(daysAfterLastReading) + lastCount));
}

namespace {

ChangeDatePlace OnReading(xbase::TTzODbf& table)
{
    ChangeDatePlace place;
    place.kind = ChangeDateKind::OnReading;
    place.recNo = table.RecNo();
    // The count already recorded for T is both the proposal and the floor.
    place.lowerBound = place.proposedCount = table.GetLongField(field::kZaehlNeu);
    place.markers = table.GetCFieldUtf8(field::kGeaendert);
    return place;
}

// The table stands on the first reading after T; the one before it is the base reading.
ChangeDatePlace BetweenReadings(xbase::TTzODbf& table, long target, long previousDay)
{
    const std::int32_t countAfter = table.GetLongField(field::kZaehlNeu);
    // The period is measured on the reading after T before Skip(-1) moves the table to the base
    // reading.
    const long periodDays = *DayNumberOf(table.GetDField(field::kDatum)) - previousDay;
    table.Skip(-1);
    ChangeDatePlace place;
    place.kind = ChangeDateKind::BetweenReadings;
    place.recNo = table.RecNo();
    place.lowerBound = table.GetLongField(field::kZaehlNeu);
    place.proposedCount = InterpolatedCount(target - previousDay, periodDays, place.lowerBound, countAfter);
    return place;
}

ChangeDatePlace AfterLastReading(xbase::TTzODbf& table, long target, long supplierDay)
{
    table.GoBottom();
    ChangeDatePlace place;
    place.kind = ChangeDateKind::AfterLastReading;
    place.recNo = table.RecNo();
    place.lowerBound = table.GetLongField(field::kZaehlNeu);
    // Without a readable date on the last reading, lastDay equals supplierDay, no days lie since
    // the supplier reading and the last count stands.
    const long lastDay = DayNumberOf(table.GetDField(field::kDatum)).value_or(supplierDay);
    place.proposedCount = EstimatedCount(table.GetLongField(field::kVerbrauchG), lastDay - supplierDay,
                                         target - lastDay, place.lowerBound);
    return place;
}

} // namespace

ChangeDatePlace LocateChangeDate(xbase::TTzODbf& table, const std::string& dateText,
                                 const std::string& supplierReadingDate)
{
    const auto target = DayNumberOf(dateText);
    // An unreadable date yields the default place, whose kind is NoDate.
    if (!target)
        return {};
    const auto supplierDay = DayNumberOf(supplierReadingDate);
    if (supplierDay && *target < *supplierDay) {
        ChangeDatePlace place;
        place.kind = ChangeDateKind::BeforeSupplierReading;
        return place;
    }

    // These guards are held across the whole walk and every return below, including the helpers'
    // moves of the table.
    SuspendedLinks links(table);
    KeptPosition position(table);
    WholeFile whole(table);
    // Without a supplier date previousDay starts at T. A reading after T with none before it then
    // gets zero days into the period and keeps the base count, and AfterLastReading gets no
    // positive period, so the last count stands.
    long previousDay = supplierDay.value_or(*target);
    for (table.GoTop(); !table.dEOF(); table.Skip(1)) {
        const auto day = DayNumberOf(table.GetDField(field::kDatum));
        // Readings without a readable date neither stop the walk nor move previousDay.
        if (!day)
            continue;
        if (*day == *target)
            return OnReading(table);
        if (*day > *target)
            return BetweenReadings(table, *target, previousDay);
        previousDay = *day;
    }
    // Reached only when no dated reading lies on or after T.
    return AfterLastReading(table, *target, supplierDay.value_or(*target));
}

} // namespace bookkeeping

namespace bookkeeping {

FileEnds ReadFileEnds(xbase::TTzODbf& table)
{
    SuspendedLinks links(table);
    KeptPosition position(table);
    WholeFile whole(table);
    FileEnds ends;
    table.GoTop();
    // An empty table leaves both dates empty and both counts zero.
    if (table.dEOF())
        return ends;
    ends.firstDate = table.GetDField(field::kDatum);
    ends.firstCount = table.GetLongField(field::kZaehlNeu);
    table.GoBottom();
    ends.lastDate = table.GetDField(field::kDatum);
    ends.lastCount = table.GetLongField(field::kZaehlNeu);
    return ends;
}

} // namespace bookkeeping
