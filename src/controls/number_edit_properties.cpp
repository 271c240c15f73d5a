/*
 * Setters for a numeric edit's shared NumberDisplay. Each one stores a changed value and calls
 * Reformat, and an unchanged value returns at once without reformatting.
 */
#include "controls/number_edit_properties.h"

namespace pelumo {

void NumberEditProperties::SetDisplayFormat(const QString& format)
{
    if (format == number_.DisplayFormat)
        return;
    number_.DisplayFormat = format;
    Reformat();
}

void NumberEditProperties::SetValue(double value)
{
    // The doubles are compared exactly, so any difference triggers a reformat.
    if (value == number_.Value)
        return;
    number_.Value = value;
    Reformat();
}

void NumberEditProperties::SetPosColor(const QColor& color)
{
    if (color == number_.PosColor)
        return;
    number_.PosColor = color;
    Reformat();
}

void NumberEditProperties::SetNegColor(const QColor& color)
{
    if (color == number_.NegColor)
        return;
    number_.NegColor = color;
    Reformat();
}

} // namespace pelumo
