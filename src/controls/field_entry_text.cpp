/*
 * Prepares typed text for a field according to its xbase type code. For number types 'N' and 'F'
 * the locale's decimal point becomes the engine's separator, and the text must then match a number
 * pattern. For dates, a part of two characters with one blank is zero-padded. Text for every other
 * type passes through unchanged.
 */
#include "controls/field_entry_text.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include "xbase/base/dates.h"
#include "xbase/base/numbers.h"
#include "xbase/component/tz_field.h"

namespace pelumo {

namespace {

std::optional<QString> NumberEntry(QString text)
{
    const QString engineSeparator(QChar::fromLatin1(xbase::DecimalSeparator()));
    // Example: with a locale comma and an engine point, "1,5" becomes "1.5".
    text.replace(QLocale().decimalPoint(), engineSeparator);
    const QString separator = QRegularExpression::escape(engineSeparator);
    // Blank means zero; otherwise a sign, digits and at most one separator.
    static const QString pattern = QStringLiteral(R"(^\s*([+-]?\s*(\d+(%1\d*)?|%1\d+))?\s*$)");
    const QRegularExpression number(pattern.arg(separator));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text;
}

QString DateEntry(const QString& text)
{
    const QChar separator = QChar::fromLatin1(xbase::DateSeparator());
    QStringList parts = text.split(separator);
    // A text without exactly three parts is handed on unchanged.
    if (parts.size() != 3)
        return text;
    for (QString& part : parts) {
        const QString digits = part.trimmed();
        // Only a two-character part holding one non-blank is padded: "1 " and " 1" both become
        // "01", and "1" is left alone.
        if (part.size() == 2 && digits.size() == 1)
            part = QStringLiteral("0") + digits;
    }
    return parts.join(separator);
}

} // namespace

std::optional<QString> FieldEntryText(const xbase::TTzField& field, const QString& text)
{
    switch (field.FieldType()) {
    case 'N':
    case 'F':
        return NumberEntry(text);
    case 'D':
        return DateEntry(text);
    default:
        return text;
    }
}

} // namespace pelumo
