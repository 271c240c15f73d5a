/*
 * Opens a reading file for a standalone recalculation and checks its fields against the reading
 * schema. OpenReadingFile refuses a missing file and opens the file exclusively with deleted
 * records hidden. ReadingSchemaProblem then compares each schema field by name and kind, and
 * Pruefe_Index gets the path without its extension. RecalculateDataFile does this on a local table
 * and runs BerechneAblesungen while a ProgramDateForm is alive. It turns an incomplete run or an
 * EVudivError into a German message.
 */
#include "bookkeeping/core/recalc_file.h"

#include "bookkeeping/core/index_upkeep.h"
#include "bookkeeping/core/program_date_form.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/recalculation.h"
#include "xbase/base/errors.h"
#include "xbase/base/os_file.h"
#include "xbase/component/vudiv_error.h"

namespace bookkeeping {

namespace {

std::string KindName(char type, int decimals)
{
    switch (type) {
    case 'C': return "Zeichen";
    case 'D': return "Datum";
    default: return decimals == 0 ? "numerisch ohne Nachkommastellen" : "numerisch mit Nachkommastellen";
    }
}

bool SameKind(char actualType, int actualDecimals, const xbase::FieldDef& wanted)
{
    // 'F' also counts as numeric, and only the presence of decimals must match; widths are not
    // compared, so "N, 10, 2" passes for a wanted "N, 12, 2" but "N, 8, 0" does not.
    if (wanted.type == 'N')
        return (actualType == 'N' || actualType == 'F') && (actualDecimals == 0) == (wanted.decimals == 0);
    return actualType == wanted.type;
}

} // namespace

std::string DataFileBaseOf(const std::string& dbfPath)
{
    const auto slash = dbfPath.find_last_of("/\\");
    const auto dot = dbfPath.rfind('.');
    // A dot before the last separator belongs to a directory: "a.b/readings" is returned whole,
    // while "data/readings.dbf" gives "data/readings".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return dbfPath;
    return dbfPath.substr(0, dot);
}

std::string ReadingSchemaProblem(xbase::TTzODbf& table)
{
    const std::string file = xbase::BaseName(table.OpenFileName());
    for (const xbase::FieldDef& wanted : ReadingFieldDefs()) {
        const int n = table.FieldNumber(wanted.name);
        // FieldNumber gives zero or less for a name the table does not have.
        if (n <= 0)
            return "Die Datei '" + file + "' ist keine Ablesedatei: das Feld '" + wanted.name + "' fehlt.";
        if (!SameKind(table.FieldType(n), table.FieldDec(n), wanted))
            return "Die Datei '" + file + "' ist keine Ablesedatei: das Feld '" + wanted.name +
                   "' ist nicht vom Typ " + KindName(wanted.type, wanted.decimals) + ".";
    }
    return {};
}

bool OpenReadingFile(xbase::TTzDbf& table, const std::string& dbfPath, std::string& germanMessage)
{
    germanMessage.clear();
    table.SetDbfFileName(dbfPath);
    if (!xbase::FileExists(table.DbfFileName())) {
        germanMessage = "Die Datei '" + table.DbfFileName() + "' existiert nicht.";
        return false;
    }
    table.CreateIfNotFound = false;
    table.SetExclusive(true);
    table.SetHideDeletedRecs(true);
    // Cleared so the ErrorReportText added below describes this open, not an earlier error.
    xbase::ClearLastError();
    table.SetActive(true);
    if (!table.Active()) {
        germanMessage = "Die Datei '" + table.DbfFileName() + "' kann nicht geöffnet werden.\r\n" +
                        xbase::ErrorReportText();
        return false;
    }
    germanMessage = ReadingSchemaProblem(table);
    if (!germanMessage.empty())
        return false;
    Pruefe_Index(table, DataFileBaseOf(table.DbfFileName()));
    return true;
}

bool RecalculateDataFile(const std::string& dbfPath, std::string& germanMessage)
{
    xbase::TTzDbf table;
    try {
        if (!OpenReadingFile(table, dbfPath, germanMessage))
            return false;
        // Kept alive for the whole run, during which BerechneAblesungen writes month and weekday
        // names.
        const ProgramDateForm germanNames;
        const RecalcResult result = BerechneAblesungen(table);
        if (!result.completed) {
            germanMessage = "Die Neuberechnung wurde abgebrochen.\r\n" + xbase::ErrorReportText();
            return false;
        }
    } catch (const xbase::EVudivError& error) {
        germanMessage = error.what();
        return false;
    }
    return true;
}

} // namespace bookkeeping
