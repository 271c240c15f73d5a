/*
 * Turns text typed into dialog edits into numbers. Both functions return nullopt for empty,
 * malformed or out-of-range input instead of a default value.
 */
#include "bookkeeping/dialogs/number_input.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace pelumo {

std::optional<double> ParseNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    // Falls back to C notation only when the text lacks the locale's decimal point. In a locale
    // using "," for decimals, "1.5" fails the first parse because group separators are rejected,
    // then parses as 1.5. "1,5.2" gets no second try.
    if (!ok && !trimmed.contains(locale.decimalPoint()))
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParseWholeNumber(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // Values outside the int32 range are refused rather than truncated.
    if (!ok || value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace pelumo
