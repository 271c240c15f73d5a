#pragma once
// Where a tariff change dated T falls among the readings, and the meter count it takes
// there: the count of a reading on that date, the count interpolated by days between the
// readings around it, or an estimate from the average daily use after the last reading.

#include <cstdint>
#include <string>

#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

enum class ChangeDateKind {
    NoDate,                  // the text is no calendar date
    BeforeSupplierReading,   // refused: nothing is charged before the supplier reading
    OnReading,               // a reading dated T exists and takes the change
    BetweenReadings,         // a change record goes between two readings
    AfterLastReading,        // a change record goes after the last reading; its count is estimated
};

struct ChangeDatePlace {
    ChangeDateKind kind = ChangeDateKind::NoDate;
    // The reading dated T, else the reading before T (the base reading whose values the
    // change record starts from).
    std::int32_t recNo = 0;
    // The count of that reading: the count at T may not be smaller.
    std::int32_t lowerBound = 0;
    // The count proposed for T.
    std::int32_t proposedCount = 0;
    // `geaendert` of the reading dated T (UTF-8, right-trimmed).
    std::string markers;
};

// Walks every reading whatever filter is set, in date order, and keeps the current record.
ChangeDatePlace LocateChangeDate(xbase::TTzODbf& table, const std::string& dateText,
                                 const std::string& supplierReadingDate);

// Linear interpolation by days, rounded half away from zero.
std::int32_t InterpolatedCount(long daysIntoPeriod, long periodDays, std::int32_t countBefore,
                               std::int32_t countAfter);

// The last count plus the average daily use since the supplier reading times the days
// after the last reading, rounded half away from zero. Without days since the supplier
// reading there is no average and the last count stands.
std::int32_t EstimatedCount(std::int32_t totalUse, long daysSinceSupplierReading,
                            long daysAfterLastReading, std::int32_t lastCount);

} // namespace bookkeeping

namespace bookkeeping {

// The supplier reading's date and count and the last reading's date, whatever filter is set.
struct FileEnds {
    std::string firstDate;
    std::int32_t firstCount = 0;
    std::string lastDate;
    std::int32_t lastCount = 0;
};
FileEnds ReadFileEnds(xbase::TTzODbf& table);

} // namespace bookkeeping
