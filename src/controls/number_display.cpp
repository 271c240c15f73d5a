/*
 * Holds a numeric edit's value and pattern, renders and parses them through the number_pattern
 * helpers, and colours the edit's text by its sign.
 */
#include "controls/number_display.h"

#include <QPalette>
#include <QWidget>

#include "controls/number_pattern.h"
#include "controls/ui_services.h"

namespace pelumo {

QString NumberDisplay::Formatted() const { return FormatNumber(DisplayFormat, Value).trimmed(); }

bool NumberDisplay::Parse(const QString& text)
{
    double parsed = 0;
    // On failure Value keeps its old content and Ui() beeps.
    if (!ParseNumberText(text, parsed)) {
        Ui().beep();
        return false;
    }
    Value = parsed;
    return true;
}

QColor NumberDisplay::ColourFor(const QString& text) const
{
    // The text is compared by character codes, so "-5" sorts below "0".
    return text < QLatin1String("0") || Value < 0 ? NegColor : PosColor;
}

void NumberDisplay::ApplyColour(QWidget& edit, const QString& text) const
{
    const QColor colour = ColourFor(text);
    // Returning early avoids a palette change when the colour already matches.
    if (edit.palette().color(QPalette::Text) == colour)
        return;
    QPalette coloured = edit.palette();
    coloured.setColor(QPalette::Text, colour);
    edit.setPalette(coloured);
}

} // namespace pelumo
