#pragma once
// Readings kept elsewhere brought into a data file: the date and meter count of every
// line of a CSV file are checked first, and a preview tells how many readings will be
// added and why each refused line is refused; only then are the readings appended, each
// with the tariff of the reading before it, and the file recalculated once.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bookkeeping/core/reading_series.h"
#include "bookkeeping/core/recalculation.h"
#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

struct ImportedReading {
    int line = 0;
    long day = 0;
    std::int32_t count = 0;
};

struct RefusedLine {
    int line = 0;
    std::string reason;   // German
};

struct ImportPreview {
    std::string problem;                    // German: the whole file is refused
    std::vector<ImportedReading> readings;  // in the order of the file
    std::vector<RefusedLine> refused;

    bool CanWrite() const { return problem.empty() && !readings.empty(); }
};

// The first column holds the date (dd.mm.yyyy or yyyy-mm-dd), the second the meter count;
// further columns are ignored. A first line without digits in its first two fields is a
// header; when it names a date column ("Datum", "Date") and a count column ("Zählerstand",
// "Stand", "Meter", "Count"), those columns are read instead.
// existing: the readings of the data file in date order.
ImportPreview PreviewImport(const std::vector<StoredReading>& existing, std::string_view csvBytes);
ImportPreview PreviewImport(xbase::TTzODbf& table, std::string_view csvBytes);

// "3 Ablesungen werden hinzugefügt.", then "2 Zeilen werden abgelehnt:" and one line per
// refused line ("Zeile 4: ..."); the problem alone when the whole file is refused.
std::vector<std::string> PreviewText(const ImportPreview& preview);

// Appends the previewed readings in one go, each with the tariff of the reading before it
// in date order; the caller recalculates. Writes nothing unless the preview CanWrite;
// false when an append failed with error raising off.
bool AppendImportedReadings(xbase::TTzODbf& table, const ImportPreview& preview);

// AppendImportedReadings and one recalculation of the whole file (also after a failed
// append, so that what was appended is consistent); leaves the table on its last reading.
// Not completed when an append or the run failed.
RecalcResult WriteImport(xbase::TTzODbf& table, const ImportPreview& preview, const RecalcProgress& progress = {});

} // namespace bookkeeping
