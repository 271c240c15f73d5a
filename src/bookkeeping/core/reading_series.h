#pragma once
// The typed part of every reading of a file, in date order: what a computation over the
// whole history needs without touching the derived fields.

#include <cstdint>
#include <string>
#include <vector>

#include "bookkeeping/core/tariff.h"
#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

struct StoredReading {
    long day = 0;              // day number of `datum`; 0 when the field holds no date
    std::int32_t count = 0;    // `zaehlneu`
    Tariff tariff;             // in force from this reading on
    std::string currency;      // `waehrung`, UTF-8, without trailing blanks
};

// Every reading of the open table in index order, whatever filter is set; the filter,
// the current record (or the end of file) and the screen controls are left as they were.
std::vector<StoredReading> ReadAllReadings(xbase::TTzODbf& table);

} // namespace bookkeeping
