#pragma once
// The table side of entering and correcting a reading: the record being posted is filled
// from the reading before it.

#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

// Fills the record buffer being posted from the reading that comes before it in date
// order (among readings of its date, the ones numbered up to its own number): month and
// weekday, old count, consumption, costs and payments by the recalculation's formulas,
// and above all the tariff of that reading, which is the lasting effect.
// isNew: the buffer is about to be appended. It is then numbered behind every reading, so
// that it comes after the readings already on its date; a reading entered on the supplier
// reading's date thus never takes the supplier reading's place. Otherwise the buffer
// replaces the current record, whose stored version may be its own predecessor.
// Works on every reading whatever filter is set; leaves the table on the record being
// posted with the filled buffer. With no reading on or before the date nothing is filled.
void FillPostedReading(xbase::TTzODbf& table, bool isNew);

} // namespace bookkeeping
