#pragma once
// Tariff and supplier data changes: the supplier reading corrected, or one tariff value
// changed from a date on. A change is a reading at its date (found or created) holding the
// new value and a marker, with the value carried forward to the following readings that
// still held the old one.

#include <cstdint>
#include <string>

#include "bookkeeping/core/change_date.h"
#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

enum class ChangeMode { SupplierData = 1, BasePrice = 2, PricePerUnit = 3, Instalment = 4, TaxRate = 5 };

// The field a mode changes, by number as in the reading table (0 for the supplier data).
int ChangedFieldNumber(ChangeMode mode);
// The marker of a mode in `geaendert`; the price per unit is marked with the unit text.
std::string ChangeMarker(ChangeMode mode, const std::string& unitText);

// Moves the supplier reading (the first in date order) to another date and count.
void CorrectSupplierReading(xbase::TTzODbf& table, const std::string& dateText, std::int32_t count);
// How many readings after the supplier reading are dated before dateText: they would come
// before it once it is moved there.
int ReadingsBefore(xbase::TTzODbf& table, const std::string& dateText);

struct TariffChange {
    ChangeMode mode = ChangeMode::BasePrice;
    std::string dateText;
    std::int32_t count = 0;          // only for a new change record
    double newValue = 0;
    std::string unitText;
};

// Records the change at the place LocateChangeDate found (a reading on the date or a base
// reading to start a new change record from) and carries it forward. Returns the record
// number of the change record. Works on every reading whatever filter is set.
std::int32_t RecordTariffChange(xbase::TTzODbf& table, const TariffChange& change, const ChangeDatePlace& place);

// From the reading after the change record on, sets the field to newValue in every reading
// that holds oldValue, up to the first that holds another value: a later change of the
// same field keeps its own value. Field numbers other than 11, 12, 14 and 15 change nothing.
void UebertrageAenderung(xbase::TTzODbf& table, std::int32_t changeRecNo, int fieldNumber, double newValue,
                         double oldValue);

} // namespace bookkeeping
