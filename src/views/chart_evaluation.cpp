/*
 * Maps evaluation numbers 0 to 4 to a chart title, value-axis title and drawing type, to a point's
 * value taken from the current reading, and to a selection caption. Any other number yields empty
 * titles with type 0, a value of 0 or an empty caption.
 */
#include "views/chart_evaluation.h"

#include "views/chart_data.h"
#include "views/reading_walk.h"

namespace pelumo {

namespace {

double Divisor(long days)
{
    // Zero days count as one, so a per-day value then equals the whole value instead of dividing
    // by zero: 120 over 30 days gives 4, and over 0 days gives 120.
    return days == 0 ? 1.0 : static_cast<double>(days);
}

} // namespace

EvaluationTitles TitlesOfEvaluation(int evaluation, const QString& kindName, const QString& unitText,
                                    const QString& currencyText)
{
    using namespace charttype;
    const QString perDay = QStringLiteral(" pro Tag");
    const QString consumption = kindName + QStringLiteral("verbrauch in ") + unitText;
    const QString cost = QStringLiteral("Kosten in ") + currencyText;
    switch (evaluation) {
    // Totals are drawn as bars, per-day values as areas and the balance as lines; kAlways is set
    // in every case.
    case 0: return {consumption, unitText, static_cast<std::uint16_t>(kAlways | 0x0400 | kBars)};
    case 1: return {consumption + perDay, unitText + perDay, static_cast<std::uint16_t>(kAlways | kArea)};
    case 2: return {cost, currencyText, static_cast<std::uint16_t>(kAlways | kBars)};
    case 3: return {cost + perDay, currencyText + perDay, static_cast<std::uint16_t>(kAlways | kArea)};
    case 4: return {QStringLiteral("Plus Minus in ") + currencyText, currencyText,
                    static_cast<std::uint16_t>(kAlways | kLines)};
    default: return {};
    }
}

double ValueOfEvaluation(int evaluation, const ReadingCursor& r, long days)
{
    switch (evaluation) {
    case 0: return r.Number(r.verbrauchm);
    case 1: return r.Number(r.verbrauchm) / Divisor(days);
    case 2: return r.Number(r.betragm);
    case 3: return r.Number(r.betragm) / Divisor(days);
    // The difference of the fields bezahlt and betragg, so this value can be negative.
    case 4: return r.Number(r.bezahlt) - r.Number(r.betragg);
    default: return 0;
    }
}

QString EvaluationCaption(int evaluation, const QString& unitText, const QString& currencyText)
{
    switch (evaluation) {
    case 0: return QStringLiteral("&1. in ") + unitText;
    case 1: return QStringLiteral("&2. in ") + unitText + QStringLiteral(" / Tag");
    case 2: return QStringLiteral("&3. in ") + currencyText;
    case 3: return QStringLiteral("&4. in ") + currencyText + QStringLiteral(" / Tag");
    case 4: return QStringLiteral("&5. in Plus Minus");
    default: return {};
    }
}

} // namespace pelumo
