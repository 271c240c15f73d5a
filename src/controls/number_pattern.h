#pragma once
// The number patterns of the numeric edits and their reading back: "0" a digit always
// shown, "#" a digit shown only when significant, "," in the integer part groups by
// thousands, "." the decimal point; the output takes the locale's separators
// (German: 1234.5 with "#,##0.00" gives "1.234,50", 0 with "#,##" gives "").

#include <QLocale>
#include <QString>

namespace pelumo {

// value rendered through pattern; an empty pattern gives the plain shortest rendering.
QString FormatNumber(const QString& pattern, double value, const QLocale& locale = QLocale());

// The shortest text of value, locale decimal separator, no grouping ("1234,5").
QString PlainNumberText(double value, const QLocale& locale = QLocale());

// Reads an edit's text: negative when it holds "-" anywhere; only digits and the decimal
// separator count (thousands separators, blanks, currency text and signs are dropped);
// nothing left counts as zero. False when what is left is not a number.
bool ParseNumberText(const QString& text, double& value, const QLocale& locale = QLocale());

} // namespace pelumo
