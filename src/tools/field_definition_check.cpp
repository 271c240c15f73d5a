/*
 * Checks create's field definitions before the engine writes them. The first field whose stored
 * name holds a blank, repeats an earlier stored name, or is a number too narrow for its decimals
 * ends the check with a DataError. Names are compared as the table stores them: trimmed, cut to
 * ten characters and upper-cased.
 */
#include "tools/field_definition_check.h"

#include <set>
#include <string>

#include "tools/cli_error.h"
#include "xbase/base/codepage.h"
#include "xbase/base/text.h"

namespace pelumo_db {

namespace {

constexpr std::size_t kStoredNameLength = 10;

std::string StoredName(const std::string& name)
{
    // For example "amount_total" and "Amount_Totals" both become "AMOUNT_TOT", so the second one
    // counts as a repeat.
    return xbase::UpperAscii(xbase::TrimBlanks(name).substr(0, kStoredNameLength));
}

bool IsNumeric(char type)
{
    const char upper = xbase::UpperAscii(type);
    return upper == 'N' || upper == 'F';
}

// A number with decimals needs at least one digit before the point: "0.50" in N 4 2.
bool DecimalsLeaveRoomForADigit(const xbase::FieldDef& field)
{
    // For example, N 4 2 passes (4 >= 2 + 2) while N 3 2 fails, since "0.50" needs four places.
    return field.decimals == 0 || field.length >= field.decimals + 2;
}

} // namespace

void RefuseUnusableFields(const std::vector<xbase::FieldDef>& fields)
{
    std::set<std::string> names;
    for (const xbase::FieldDef& field : fields) {
        const std::string shown = xbase::Cp850ToUtf8(field.name);
        const std::string stored = StoredName(field.name);
        // A blank that survives the trim lies inside the stored ten characters; a blank beyond the
        // cut is not seen here.
        if (stored.find(' ') != std::string::npos)
            throw DataError("Der Feldname \"" + shown + "\" enthält ein Leerzeichen.");
        if (!names.insert(stored).second)
            throw DataError("Der Feldname \"" + xbase::Cp850ToUtf8(stored) + "\" kommt mehrfach vor.");
        if (IsNumeric(field.type) && !DecimalsLeaveRoomForADigit(field))
            throw DataError("Feld " + shown + ": " + std::to_string(field.decimals) + " Dezimalen lassen in " +
                            std::to_string(field.length) + " Stellen keinen Platz für eine Ziffer und den Punkt.");
    }
}

} // namespace pelumo_db
