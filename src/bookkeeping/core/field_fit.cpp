/*
 * Formats the value with the field's width and decimals and checks that the text is no wider; an
 * unknown field never fits.
 */
#include "bookkeeping/core/field_fit.h"

#include "xbase/base/numbers.h"

namespace bookkeeping {

bool FitsField(xbase::TTzODbf& table, std::string_view fieldName, double value)
{
    const int n = table.FieldNumber(fieldName);
    if (n <= 0)
        return false;
    const int width = table.FieldLen(n);
    return static_cast<int>(xbase::NumberToText(value, width, table.FieldDec(n)).size()) <= width;
}

} // namespace bookkeeping
