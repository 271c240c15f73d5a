/*
 * Number formatting and day counting for the list's cells, working on the xbase engine's date
 * texts and the application's default QLocale.
 */
#include "printing/list_values.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "xbase/base/dates.h"

namespace pelumo {

QString Grouped(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Rounding first keeps the text and the sign check on the same value: -0.004 with 2 decimals
    // rounds to -0.0.
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0;   // no "-0,00" for a tiny negative rest
    return QLocale().toString(rounded, 'f', decimals);
}

namespace {

bool IsRealDate(const std::string& dateText)
{
    // A text with no digit at all is never taken as a date, whatever IsValidDateText says of it.
    const bool hasDigit = std::any_of(dateText.begin(), dateText.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
    return hasDigit && xbase::IsValidDateText(dateText);
}

} // namespace

long DaysBetween(const std::string& later, const std::string& earlier)
{
    if (!IsRealDate(later) || !IsRealDate(earlier))
        return 0;
    return xbase::DateDiff(later, earlier);
}

double PerDay(double consumption, long days)
{
    return consumption / static_cast<double>(days == 0 ? 1 : days);
}

} // namespace pelumo
