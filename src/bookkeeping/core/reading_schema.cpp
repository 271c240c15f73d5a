/*
 * Keeps the reading table's field list as text lines (name, type, width, decimals) in file order
 * and builds the field definitions from those same lines, so the two forms cannot disagree.
 */
#include "bookkeeping/core/reading_schema.h"

#include "xbase/component/tz_dt_fields.h"

namespace bookkeeping {

const std::vector<std::string>& ReadingFieldLines()
{
    // Built once and shared by every caller.
    static const std::vector<std::string> lines = {
        "monat, C, 9, 0",      "zaehlalt, N, 8, 0",   "zaehlneu, N, 8, 0",
        "verbrauchm, N, 10, 0", "verbrauchg, N, 10, 0", "betragm, N, 12, 2",
        "betragg, N, 12, 2",   "bezahlt, N, 12, 2",   "wtag, C, 11, 0",
        "datum, D, 8, 0",      "preiskwh, N, 7, 4",   "grundpreis, N, 7, 2",
        "waehrung, C, 3, 0",   "mwst, N, 2, 0",       "abschlag, N, 7, 2",
        "geaendert, C, 20, 0", "ablesenr, N, 4, 0",
    };
    return lines;
}

std::vector<xbase::FieldDef> ReadingFieldDefs()
{
    return xbase::TDTFields::FromLines(ReadingFieldLines()).ToFieldDefs();
}

} // namespace bookkeeping
